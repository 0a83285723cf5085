#include "engine/platform/shader_cache.h"

#include <memory>

#include "engine/base/log.h"

namespace engine {

namespace {
std::unique_ptr<ShaderCache>& slot() {
    static std::unique_ptr<ShaderCache> s;
    return s;
}

const char* const kDefaultPrograms[] = {
    ShaderCache::kPositionTextureColor,
    ShaderCache::kPositionUColor,
    ShaderCache::kPositionTextureGray,
    ShaderCache::kPositionTextureColorAlphaTest,
};

// A default program with one count, the returned pointer's.
RefPtr<ShaderProgram> ownedProgram(const std::string& name) {
    auto* made = new ShaderProgram();  // its creator's count is given back below
    made->init(name, "", "");
    RefPtr<ShaderProgram> owned(made);
    made->release();
    return owned;
}

ProgramBuilder* currentBuilder() {
    return slot() ? slot()->getBuilder() : nullptr;
}
}  // namespace

void logGraphicsError(unsigned code, const char* file, const char* operation, int line) {
    if (code == 0) return;
    logWarning("OpenGL error 0x%04X in %s %s %d\n", code, file, operation, line);
}

ShaderProgram* ShaderProgram::create(const std::string& name, const std::string& vertexSource,
                                     const std::string& fragmentSource) {
    return createAutoreleased<ShaderProgram>(name, vertexSource, fragmentSource);
}

bool ShaderProgram::init(const std::string& name, const std::string& vertexSource,
                         const std::string& fragmentSource) {
    if (name.empty()) return false;
    m_name = name;
    m_vertexSource = vertexSource;
    m_fragmentSource = fragmentSource;
    return true;
}

ShaderProgram::~ShaderProgram() {
    if (ProgramBuilder* b = currentBuilder(); b && m_handle) b->releaseProgram(*this);
}

void ShaderProgram::bindAttribLocation(const std::string& attribute, unsigned index) {
    for (auto& binding : m_attributes) {
        if (binding.first == attribute) {
            binding.second = index;
            return;
        }
    }
    m_attributes.emplace_back(attribute, index);
}

bool ShaderProgram::link() {
    ProgramBuilder* b = currentBuilder();
    m_linked = b ? b->linkProgram(*this) : true;
    return m_linked;
}

void ShaderProgram::updateUniforms() {
    if (ProgramBuilder* b = currentBuilder(); b && m_linked) b->updateUniforms(*this);
}

ShaderCache* ShaderCache::getInstance() {
    auto& s = slot();
    if (!s) {
        s.reset(new ShaderCache());
        // Made after the slot is set, so programs that link on creation find the cache.
        s->loadDefaultPrograms();
    }
    return s.get();
}

void ShaderCache::destroyInstance() {
    slot().reset();
}

ShaderCache::ShaderCache() = default;

ShaderCache::~ShaderCache() {
    // Programs hand their graphics objects back while the builder is still known.
    m_programs.clear();
}

ShaderProgram* ShaderCache::getProgram(const std::string& key) const {
    auto it = m_programs.find(key);
    return it == m_programs.end() ? nullptr : it->second.get();
}

void ShaderCache::addProgram(ShaderProgram* program, const std::string& key) {
    if (!program) return;
    m_programs[key] = RefPtr<ShaderProgram>(program);
}

void ShaderCache::loadDefaultPrograms() {
    for (const char* name : kDefaultPrograms) {
        if (getProgram(name)) continue;
        // Held by the cache alone, never handed to the release pool: a cache made and destroyed with
        // no frame in between (a window opened and closed again) would leave them there for good.
        RefPtr<ShaderProgram> p = ownedProgram(name);
        p->bindAttribLocation("a_position", kPositionAttribute);
        p->bindAttribLocation("a_color", kColorAttribute);
        p->bindAttribLocation("a_texCoord", kTexCoordAttribute);
        p->link();
        addProgram(p.get(), name);
    }
}

void ShaderCache::reloadDefaultPrograms() {
    // The old handles belong to a context that is gone: forget them rather than free them. The
    // objects stay the same, so whoever holds one keeps a working program.
    for (auto& entry : m_programs) entry.second->setHandle(0);
    linkAll();
    loadDefaultPrograms();
}

void ShaderCache::setBuilder(ProgramBuilder* builder) {
    if (m_builder && builder != m_builder) {
        for (auto& entry : m_programs) {
            if (entry.second->getHandle()) m_builder->releaseProgram(*entry.second);
        }
    }
    m_builder = builder;
    linkAll();
}

void ShaderCache::linkAll() {
    for (auto& entry : m_programs) entry.second->link();
}

unsigned ShaderCache::takeError() const {
    return m_builder ? m_builder->takeError() : 0;
}

}  // namespace engine
