// The desktop program: parses the command line, finds the assets and the save, and runs the game in
// a window (or headless).
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "SDK/Cores/AxClock.h"
#include "Scenes/AppDelegate.h"
#include "Scenes/AxLaunchOptions.h"
#include "app/options.h"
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

    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->addSearchPath(findAssetDir(argv[0]));
    if (!options->dataDir.empty()) files->setWritablePath(options->dataDir);

    AxLaunchOptions& launch = AxLaunchOptions::current();
    launch.autoplay = options->autoplay;
    launch.matches = options->matches;
    launch.fakePlatform = options->fakePlatform;

    engine::RunConfig run;
    run.backend = options->headless ? "headless" : "auto";
    run.window.windowWidth = options->windowWidth;
    run.window.windowHeight = options->windowHeight;
    run.window.fullscreen = options->fullscreen;
    run.maxFrames = options->frames;
    run.screenshotPath = options->screenshot;
    run.screenshotFrame = options->atFrame;

    AppDelegate app;
    if (options->lang == "cn") app.setLanguageOverride("zh");
    if (options->lang == "en") app.setLanguageOverride("en");
    const int code = app.run(run);
    if (code == 0)
        std::printf("shuttleduel: %lu frames on the %s backend\n",
                    engine::Director::getInstance()->getTotalFrames(),
                    app.getBackend() ? app.getBackend()->name() : "no");
    engine::Director::destroyInstance();
    return code;
}
