// The desktop program: parses the command line, finds the assets and the save, and runs the game in
// a window (or headless).
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "SDK/Cores/AxClock.h"
#include "Scenes/AppDelegate.h"
#include "Scenes/AxLaunchOptions.h"
#include "app/options.h"
#include "engine/backend/folder_lock.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/platform/file_utils.h"

namespace {

// Assets sit next to the program in the build folder; the configured folder is the fallback.
std::string findAssetDir(const char* argv0) {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", ec);
    const std::filesystem::path beside = (ec ? std::filesystem::path(argv0) : exe).parent_path() / "assets";
    if (std::filesystem::is_directory(beside, ec)) return beside.string();
    return SHUTTLEDUEL_ASSET_DIR;
}

constexpr const char* kLockFile = "shuttleduel.lock";
constexpr const char* kLogFile = "shuttleduel.log";

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const std::optional<ProgramOptions> options = parseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "shuttleduel: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    if (options->help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (options->seed) {
        std::srand(*options->seed);
        // The wheel and the gift box reseed from the clock, and daily limits read its date.
        AxClock::fix(AxClock::kSeededStart);
    }

    if (options->verbose) {
        // The lines logged before the options were read were held back from the console.
        for (const std::string& line : engine::heldLogLines()) std::fprintf(stderr, "%s\n", line.c_str());
        engine::setConsoleLevel(engine::LogLevel::Info);
    }

    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string assets = findAssetDir(argv[0]);
    files->addSearchPath(assets);
    if (!options->dataDir.empty()) files->setWritablePath(options->dataDir);
    const std::string dataDir = files->getWritablePath();

    // One copy of the game per save: a second one would write the same files under the first.
    std::string lockError;
    const std::unique_ptr<engine::FolderLock> lock =
        engine::FolderLock::acquire(dataDir, kLockFile, lockError);
    if (!lock) {
        if (lockError == engine::FolderLock::kHeldElsewhere)
            std::fprintf(stderr, "shuttleduel: another copy of the game is using the save in %s\n",
                         dataDir.c_str());
        else
            std::fprintf(stderr, "shuttleduel: cannot lock the save in %s (%s)\n", dataDir.c_str(),
                         lockError.c_str());
        return 1;
    }
    if (!engine::setLogFile(dataDir + kLogFile))
        engine::logWarning("cannot write the log file %s%s", dataDir.c_str(), kLogFile);

    AxLaunchOptions& launch = AxLaunchOptions::current();
    launch.autoplay = options->autoplay;
    launch.matches = options->matches;
    launch.fakePlatform = options->fakePlatform;
    launch.panel = options->panel;

    engine::RunConfig run;
    run.backend = options->headless ? "headless" : "auto";
    run.window.windowWidth = options->windowWidth;
    run.window.windowHeight = options->windowHeight;
    run.window.fullscreen = options->fullscreen;
    run.window.iconPath = assets + "/icon.png";
    run.maxFrames = options->frames;
    run.screenshotPath = options->screenshot;
    run.screenshotFrame = options->atFrame;

    AppDelegate app;
    if (options->lang == "cn") app.setLanguageOverride("zh");
    if (options->lang == "en") app.setLanguageOverride("en");
    const int code = app.run(run);
    // A summary only for runs that were asked to stop by themselves.
    if (code == 0 && (options->frames || options->matches))
        std::printf("shuttleduel: %lu frames on the %s backend\n",
                    engine::Director::getInstance()->getTotalFrames(),
                    app.getBackend() ? app.getBackend()->name() : "no");
    engine::Director::destroyInstance();
    return code;
}
