// What a payment costs on the main thread: one transaction synced to disk plus the settings flush,
// against the same change written as separate statements (each synced on its own) the way the
// screens wrote it before. Run by hand: ./build/bench/payment_bench
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "Data/AxPayment.h"
#include "Data/AxPublicData.h"
#include "Data/AxSettingsKeys.h"
#include "engine/base/log.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/user_default.h"

namespace {

// A save of its own under the system's temporary folder, removed afterwards.
class Save {
  public:
    Save() {
        engine::setLogToStderr(false);  // every statement logs a line
        m_dir = std::filesystem::temp_directory_path() / ("payment_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
        engine::FileUtils::getInstance()->setWritablePath(m_dir.string() + "/");
        engine::FileUtils::getInstance()->addSearchPath(SHUTTLEDUEL_ASSET_DIR);
        AxPublicData::instance();
    }
    ~Save() {
        AxPublicData::releaseInstance();
        engine::UserDefault::destroyInstance();
        std::filesystem::remove_all(m_dir);
    }

  private:
    std::filesystem::path m_dir;
};

void BM_PaymentOneTransaction(benchmark::State& state) {
    Save save;
    for (auto _ : state) benchmark::DoNotOptimize(AxPayment::payResultCoins(1));
}
BENCHMARK(BM_PaymentOneTransaction)->Unit(benchmark::kMillisecond);

void BM_VideoRewardOneTransaction(benchmark::State& state) {
    Save save;
    for (auto _ : state) benchmark::DoNotOptimize(AxPayment::payVideoCoins());
}
BENCHMARK(BM_VideoRewardOneTransaction)->Unit(benchmark::kMillisecond);

// The video reward as separate writes: the video task, a flush, the coin tasks, a flush, the gold.
void BM_VideoRewardSplitWrites(benchmark::State& state) {
    Save save;
    AxPublicData* data = AxPublicData::instance();
    for (auto _ : state) {
        const int videos = settings::get(settings::kWatchVideoCount) + 1;
        data->setWatchVideoStatus(5, videos);
        settings::set(settings::kWatchVideoCount, videos);
        settings::flush();
        const int gold = data->getGold() + AxPayment::kVideoCoins;
        data->setCoinsStatus(4, gold);
        settings::set(settings::kCoinsCount, gold);
        settings::flush();
        data->setGold(gold);
    }
}
BENCHMARK(BM_VideoRewardSplitWrites)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
