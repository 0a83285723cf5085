// The desktop program: parses the command line, finds the assets and the save, and runs the game in
// a window (or headless).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <tuple>

#include "Data/AxPublicData.h"
#include "Match/AxMatchRunner.h"
#include "Match/AxOnlineFromMenus.h"
#include "Match/AxOnlinePlay.h"
#include "Match/AxRollbackCheck.h"
#include "SDK/Cores/AxClock.h"
#include "Scenes/AppDelegate.h"
#include "Scenes/AxGameBot.h"
#include "Scenes/AxLaunchOptions.h"
#include "app/options.h"
#include "app/record_target.h"
#include "app/scratch_folder.h"
#include "engine/backend/folder_lock.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/user_default.h"

namespace {

// The assets: beside the program in the build folder, or where an install put them from the
// program's folder (bin/ -> share/shuttleduel), so an installed program runs from any folder; the
// configured build folder is the last resort.
std::string findAssetDir(const char* argv0) {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", ec);
    const std::filesystem::path bin = (ec ? std::filesystem::path(argv0) : exe).parent_path();
    for (const std::filesystem::path& dir : {bin / "assets", bin / SHUTTLEDUEL_INSTALLED_ASSETS})
        if (std::filesystem::is_directory(dir, ec))
            return std::filesystem::weakly_canonical(dir, ec).string();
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
    if (options->seed) std::srand(*options->seed);

    AxLaunchOptions& launch = AxLaunchOptions::current();
    launch.autoplay = options->autoplay;
    launch.matches = options->matches;
    launch.fakePlatform = options->fakePlatform;
    launch.panel = options->panel;
    launch.seed = options->seed.value_or(1);
    launch.recordPath = options->record;
    launch.replayPath = options->replay;
    if (options->characters)
        std::tie(launch.player1Character, launch.player2Character) = *options->characters;
    launch.opponent = options->opponent;
    launch.difficulty = options->difficulty;
    if (options->online)
        launch.online = AxOnlineOptions{options->online->host, options->online->address,
                                        options->online->port, options->netcode == "lockstep"};

    // The wheel and the gift box reseed from the clock, and daily limits read its date: a seeded run,
    // and the matches the program plays by itself (recorded and replayed alike, or through the menus),
    // keep to the fixed one.
    if (options->seed || options->autoplayGame || launch.playsMatches()) AxClock::fix(AxClock::kSeededStart);

    if (options->verbose) {
        // The lines logged before the options were read were held back from the console.
        for (const std::string& line : engine::heldLogLines()) std::fprintf(stderr, "%s\n", line.c_str());
        engine::setConsoleLevel(engine::LogLevel::Info);
    }

    std::unique_ptr<AxMatchRunner> runner;
    if (launch.playsMatches()) {
        runner = std::make_unique<AxMatchRunner>(launch);
        if (!runner->prepare(error)) {
            std::fprintf(stderr, "shuttleduel: replay refused: %s\n", error.c_str());
            return 2;
        }
    }

    std::unique_ptr<AxGameBot> gameBot;
    if (options->autoplayGame) gameBot = std::make_unique<AxGameBot>(options->autoplayGame, launch.seed);
    if (gameBot && options->autoplayKill)
        gameBot->killAfterPress(options->autoplayKill->first, options->autoplayKill->second);

    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string assets = findAssetDir(argv[0]);
    files->addSearchPath(assets);
    engine::log("assets from %s", assets.c_str());
    ScratchFolder scratch(kLockFile);
    if (!options->dataDir.empty()) {
        files->setWritablePath(options->dataDir);
    } else if (!launch.replayPath.empty() || options->characters) {
        if (!scratch.make()) {
            std::fprintf(stderr, "shuttleduel: no folder for the replay's save\n");
            return 1;
        }
        files->setWritablePath(scratch.path());
    }
    const std::string dataDir = files->getWritablePath();
    if (!launch.recordPath.empty()) {
        const std::string problem =
            recordTargetProblem(launch.recordPath, dataDir,
                                {AxPublicData::kDatabaseName, AxPublicData::kUpgradeSourceName,
                                 engine::UserDefault::kFileName, kLockFile, kLogFile});
        if (!problem.empty()) {
            std::fprintf(stderr, "shuttleduel: cannot record to %s: %s\n", launch.recordPath.c_str(),
                         problem.c_str());
            return 2;
        }
    }

    // One copy of the game per save: a second one would write the same files under the first.
    std::string lockError;
    const std::unique_ptr<engine::FolderLock> lock =
        scratch.path().empty() ? engine::FolderLock::acquire(dataDir, kLockFile, lockError)
                               : scratch.takeLock();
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
    ScratchFolder::removeStale(kLockFile);

    std::unique_ptr<AxOnlinePlay> online;
    if (launch.online) {
        online = AxOnlinePlay::open(*launch.online, launch.seed, error);
        if (!online) {
            std::fprintf(stderr, "shuttleduel: %s\n", error.c_str());
            return 3;
        }
        if (online->isHost()) std::printf("online: waiting for a player on port %u\n", online->port());
        std::fflush(stdout);
    }

    std::unique_ptr<AxRollbackCheck> rollbackCheck;
    if (options->rollbackCheck) {
        rollbackCheck = std::make_unique<AxRollbackCheck>(options->rollbackCheck, launch.seed, stdout);
        AxRollbackCheck* check = rollbackCheck.get();
        engine::Director::getInstance()->setTickGate([check] { return check->betweenTicks(); });
    }

    engine::RunConfig run;
    run.backend = options->headless ? "headless" : "auto";
    run.window.windowWidth = options->windowWidth;
    run.window.windowHeight = options->windowHeight;
    run.window.fullscreen = options->fullscreen;
    run.window.iconPath = assets + "/icon.png";
    run.maxFrames = options->frames;
    run.realTime = options->realTime;
    run.screenshotPath = options->screenshot;
    run.screenshotFrame = options->atFrame;
    run.displayStats = options->stats;
    if (runner)
        run.shouldStop = [&runner, &online, &rollbackCheck] {
            return runner->finished() || (online && online->ended()) ||
                   (rollbackCheck && rollbackCheck->finished());
        };
    if (gameBot) run.shouldStop = [&gameBot] { return gameBot->finished(); };

    AppDelegate app;
    if (options->lang == "cn") app.setLanguageOverride("zh");
    if (options->lang == "en") app.setLanguageOverride("en");
    int code = app.run(run);
    if (code == 0) {
        // The line failed or the other side went: one line says so, and the run fails.
        if (runner && online && online->ended() && !runner->finished()) runner->onlineEnded(nullptr);
        if (online && !online->ended()) online->finish();
        if (runner) runner->stoppedEarly();
        // A summary only for runs that stop by themselves.
        if (gameBot && !gameBot->finished()) gameBot->printSummary();
        if (options->frames || runner || gameBot)
            std::printf("shuttleduel: %lu frames on the %s backend\n",
                        engine::Director::getInstance()->getTotalFrames(),
                        app.getBackend() ? app.getBackend()->name() : "no");
        if (runner) code = runner->exitCode();
        if (rollbackCheck && !rollbackCheck->finished())
            std::printf("rollback check: only %llu rollbacks of %lu before the run ended\n",
                        static_cast<unsigned long long>(rollbackCheck->rollbacks()), options->rollbackCheck);
        if (rollbackCheck) code = rollbackCheck->failed() || !rollbackCheck->finished() ? 1 : 0;
        if (gameBot) code = gameBot->exitCode();
    }
    gameBot.reset();           // off the director's scheduler while there is one
    online_menus::shutdown();  // an online session the menus opened says goodbye
    if (rollbackCheck) engine::Director::getInstance()->setTickGate({});
    engine::Director::destroyInstance();
    runner.reset();
    online.reset();
    return code;
}
