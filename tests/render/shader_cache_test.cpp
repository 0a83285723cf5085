// The named programs: present with or without a window, re-linkable the way the game greys a sprite.
#include <gtest/gtest.h>

#include "engine/backend/sdl/sdl_backend.h"
#include "engine/base/release_pool.h"
#include "engine/platform/shader_cache.h"
#include "render_fixture.h"

namespace {

using engine::ShaderCache;
using engine::ShaderProgram;

const char* const kDefaults[] = {ShaderCache::kPositionTextureColor, ShaderCache::kPositionUColor,
                                 ShaderCache::kPositionTextureGray,
                                 ShaderCache::kPositionTextureColorAlphaTest};

// What the game does to grey a sprite: rebind the attributes, link, update the uniforms.
bool relinkLikeTheGame(ShaderProgram* p) {
    // OpenGL applies attribute locations only at the next link, so they must be bound before it.
    // Linking also resets the uniforms, which is why updateUniforms comes after.
    p->bindAttribLocation("a_position", 0);
    p->bindAttribLocation("a_color", 1);
    p->bindAttribLocation("a_texCoord", 2);
    const bool linked = p->link();
    p->updateUniforms();
    // The uniforms are updated even after a failed link, so that call has to cope with an unlinked
    // program.
    return linked;
}

TEST(ShaderCacheTest, DefaultProgramsExistWithoutAWindow) {
    // Starts from a new cache, so programs left by an earlier test in the same process cannot
    // decide the result.
    ShaderCache::destroyInstance();
    for (const char* name : kDefaults) {
        ShaderProgram* p = ShaderCache::getInstance()->getProgram(name);
        ASSERT_NE(p, nullptr) << name;
        EXPECT_EQ(p->getName(), name);
        EXPECT_TRUE(relinkLikeTheGame(p)) << name;
        // The three names were bound again just before. A count above 3 would mean that bindings
        // pile up with every greying.
        EXPECT_EQ(p->getAttributeBindings().size(), 3u) << "binding again replaces: " << name;
    }
    EXPECT_EQ(ShaderCache::getInstance()->takeError(), 0u);
    // An unknown name gives null, not a fallback program.
    EXPECT_EQ(ShaderCache::getInstance()->getProgram("NoSuchProgram"), nullptr);
    ShaderCache::destroyInstance();
}

TEST(ShaderCacheTest, WithAWindowEveryProgramLinksAndRelinksCleanly) {
    engine::SdlBackend backend;
    // The macro skips or fails by returning, so it has to stand in the test body itself. The
    // backend is a local and closes its window on that path too.
    OPEN_WINDOW_OR_SKIP(backend.open({}));
    for (const char* name : kDefaults) {
        ShaderProgram* p = ShaderCache::getInstance()->getProgram(name);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->isLinked()) << name;
        EXPECT_NE(p->getHandle(), 0u) << name;
        // Taken before the relink, to show that the program is linked in place and not replaced by
        // a new GL object.
        const unsigned handle = p->getHandle();
        EXPECT_TRUE(relinkLikeTheGame(p)) << name;
        EXPECT_EQ(p->getHandle(), handle) << "relinking keeps the handle: " << name;
        // Read once per program, so that an error is reported under the name that caused it.
        EXPECT_EQ(ShaderCache::getInstance()->takeError(), 0u) << name;
    }
}

TEST(ShaderCacheTest, AGameProgramThatDoesNotCompileIsRefusedAndLogged) {
    engine::SdlBackend backend;
    OPEN_WINDOW_OR_SKIP(backend.open({}));
    ShaderProgram* bad = ShaderProgram::create("Broken", "void main() { nonsense }", "void main() {}");
    // Creating does not compile anything the caller can see fail: even nonsense source gives an
    // object, and the failure shows in link().
    ASSERT_NE(bad, nullptr);
    EXPECT_FALSE(bad->link());
    EXPECT_FALSE(bad->isLinked());
    // Without sources the name has to be a known default. This one is not, so linking is refused.
    ShaderProgram* unknown = ShaderProgram::create("UnknownDefault");
    EXPECT_FALSE(unknown->link());
    // No frame ran to let them go: they go now, while their window is still open.
    engine::ReleasePool::instance().drain();
}

TEST(ShaderCacheTest, ClosingTheWindowLeavesNamesThatStillLink) {
    {
        // The inner scope destroys the backend, and with it the window, before the checks below
        // run.
        engine::SdlBackend backend;
        OPEN_WINDOW_OR_SKIP(backend.open({}));
    }
    // The cache outlives the window but no longer has a builder. Game code may still grey a sprite
    // at that point, so the program must be found and must link without a GL context or an error.
    EXPECT_EQ(ShaderCache::getInstance()->getBuilder(), nullptr);
    ShaderProgram* grey = ShaderCache::getInstance()->getProgram(ShaderCache::kPositionTextureGray);
    ASSERT_NE(grey, nullptr);
    EXPECT_TRUE(relinkLikeTheGame(grey));
    EXPECT_EQ(ShaderCache::getInstance()->takeError(), 0u);
}

}  // namespace
