/*
 * Gives a fuzz target a blank engine and blank folders, and turns its bytes into files the engine
 * can load. The temporary folder, the renderer and both path strings are function-local statics,
 * made on first use and kept until the process exits. A target calls resetEngine first and writes
 * its input afterwards, since the reset deletes whatever the two folders hold. Filesystem errors
 * land in an error_code that is not reported.
 */
#include "fuzz/fuzz_sandbox.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/backend/headless/headless_renderer.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/platform/file_utils.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace fuzz {

namespace {

testing_support::TempDir& folder() {
    static testing_support::TempDir dir;
    return dir;
}

// One renderer serves all inputs: each reset hands the director its address, so it has to outlive
// the call.
engine::HeadlessRenderer& renderer() {
    static engine::HeadlessRenderer r;
    return r;
}

// remove_all takes the folder itself along with its contents, so the folder is made again.
void empty(const std::string& dir) {
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir, ec);
}

}  // namespace

const std::string& assetFolder() {
    static const std::string dir = folder().str() + "assets/";
    return dir;
}

const std::string& saveFolder() {
    static const std::string dir = folder().str() + "save/";
    return dir;
}

void resetEngine() {
    engine::setLogToStderr(std::getenv("FUZZ_VERBOSE") != nullptr);
    testing_support::resetEngine();
    empty(assetFolder());
    empty(saveFolder());
    engine::FileUtils::getInstance()->setWritablePath(saveFolder());
    engine::FileUtils::getInstance()->setSearchPaths({assetFolder(), testing_support::assetDir()});
    engine::Director::getInstance()->setRenderer(&renderer());
    // What the last input left running is torn down at exit, so leak checks see only real leaks.
    // Registered once the director, the renderer and the folder exist, so it runs before they go.
    static const bool tornDownAtExit = std::atexit(testing_support::resetEngine) == 0;
    (void)tornDownAtExit;
}

void writeFile(const std::string& path, const uint8_t* data, size_t size) {
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    // The stream is a temporary, closed at the end of this statement, so the bytes are written out
    // before a caller loads the file.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

std::string writeInput(const std::string& name, const uint8_t* data, size_t size) {
    const std::string path = assetFolder() + name;
    writeFile(path, data, size);
    return path;
}

void checkThat(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz: property broken: %s\n", what);
    std::abort();
}

}  // namespace fuzz
