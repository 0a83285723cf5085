#include "sound_gen.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "analysis.h"
#include "codec.h"
#include "effects.h"
#include "engine/base/log.h"
#include "music.h"
#include "preview.h"
#include "tools/assetgen/parallel.h"

namespace fs = std::filesystem;

namespace {

// One file to make: how to make it, and the lengths it must keep to (effects are short
// reactions; music loops long enough not to grate).
struct Job {
    std::string file;  // under sound/
    std::function<std::vector<float>()> render;
    int channels;
    double minSeconds, maxSeconds;
    bool music;
};

std::vector<Job> jobList() {
    std::vector<Job> jobs;
    // The loops take longest: start them first so the effects fill the other cores meanwhile.
    jobs.push_back({"menu.mp3", [] { return snd::renderSong(snd::menuSong()); }, 2, 30, 60, true});
    jobs.push_back({"game.mp3", [] { return snd::renderSong(snd::gameSong()); }, 2, 30, 60, true});
    for (const snd::Effect& e : snd::effectList()) {
        jobs.push_back({e.file,
                        [e] {
                            snd::Samples s = e.make();
                            snd::normalize(s, e.peak);
                            snd::trimTail(s);
                            snd::declick(s);
                            return s;
                        },
                        1, 0.03, 3.0, false});
    }
    return jobs;
}

// What a finished job leaves for the overview sheet.
struct Result {
    snd::Pcm pcm;
    snd::SoundStats stats;
    bool ok = false;
};

bool runJob(const Job& job, const fs::path& soundDir, const fs::path& previewDir, Result& result) {
    const fs::path file = soundDir / job.file;
    const std::vector<float> samples = job.render();
    std::string error;
    const bool written = job.music
                             ? snd::writeMp3(file, samples, job.channels, snd::kRate, 128, error)
                             : snd::writeOggVorbis(file, samples, job.channels, snd::kRate, 0.5f, error);
    if (!written) {
        engine::log("assetgen: cannot write %s: %s", file.c_str(), error.c_str());
        return false;
    }
    // Judge what the game will hear: the file as decoded, not the samples before encoding.
    snd::Pcm& pcm = result.pcm;
    if (!snd::readSound(file, pcm, error)) {
        engine::log("assetgen: %s does not decode: %s", file.c_str(), error.c_str());
        return false;
    }
    const snd::SoundStats stats = result.stats = snd::analyse(pcm);
    std::string problem = snd::qualityProblem(stats);
    if (problem.empty() && (stats.seconds < job.minSeconds || stats.seconds > job.maxSeconds)) {
        problem = "lasts " + std::to_string(stats.seconds) + " s";
    }
    if (!problem.empty()) {
        engine::log("assetgen: %s is %s", file.c_str(), problem.c_str());
        return false;
    }
    const fs::path png = previewDir / (fs::path(job.file).stem().string() + ".png");
    if (!snd::writePreview({"sound/" + job.file, &pcm, stats}, png)) {
        engine::log("assetgen: cannot draw %s", png.c_str());
        return false;
    }
    if (job.music) {
        // The whole loop shows its sections; its first bars show the notes and the beat.
        snd::Pcm opening = pcm;
        opening.data.resize(std::min(opening.data.size(), static_cast<size_t>(8 * pcm.rate * pcm.channels)));
        const fs::path zoomed = previewDir / (fs::path(job.file).stem().string() + "_opening.png");
        if (!snd::writePreview({"sound/" + job.file + ", first 8 s", &opening, snd::analyse(opening)},
                               zoomed)) {
            engine::log("assetgen: cannot draw %s", zoomed.c_str());
            return false;
        }
    }
    result.ok = true;
    return true;
}

}  // namespace

bool generateSounds(const fs::path& srcDir, const fs::path& outDir) {
    (void)srcDir;  // every sound is made from code; nothing is read
    const auto started = std::chrono::steady_clock::now();
    const fs::path soundDir = outDir / "sound";
    // Previews sit beside the asset folder, never in it (also when outDir ends in a slash).
    const fs::path outFolder = outDir.has_filename() ? outDir : outDir.parent_path();
    const fs::path previewDir = outFolder.parent_path() / "assets-preview" / "sound";
    std::error_code ec;
    fs::create_directories(soundDir, ec);
    fs::create_directories(previewDir, ec);
    if (!fs::is_directory(soundDir) || !fs::is_directory(previewDir)) {
        engine::log("assetgen: cannot create %s or %s", soundDir.c_str(), previewDir.c_str());
        return false;
    }

    const std::vector<Job> jobs = jobList();
    std::vector<Result> results(jobs.size());
    bool ok =
        assetgen::runInParallel(jobs.size(), std::clamp(std::thread::hardware_concurrency(), 2u, 4u),
                                [&](size_t i) { return runJob(jobs[i], soundDir, previewDir, results[i]); });

    std::vector<snd::PreviewItem> effects;
    for (size_t i = 0; i < jobs.size(); ++i)
        if (results[i].ok && !jobs[i].music)
            effects.push_back({jobs[i].file, &results[i].pcm, results[i].stats});
    if (!snd::writePreviewSheet(effects, previewDir / "effects.png")) {
        engine::log("assetgen: cannot draw %s", (previewDir / "effects.png").c_str());
        ok = false;
    }

    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (ok) engine::log("assetgen: %zu sounds written in %.1f s", jobs.size(), seconds);
    return ok;
}
