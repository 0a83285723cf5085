// assetgen --src <repo>/assets/src --out <build>/assets --preview <build>/assets-preview
//
// Builds every generated asset of the game: the data files, the sounds, the sprite sheets and
// stand-alone pictures, the fonts, and a contact sheet per sheet for looking at the art.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <future>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/log.h"
#include "tools/assetgen/art/menu/giftbox_anim.h"
#include "tools/assetgen/art/menu/mockups.h"
#include "tools/assetgen/art/menu/particles.h"
#include "tools/assetgen/art/sheets.h"
#include "tools/assetgen/captions.h"
#include "tools/assetgen/contact_sheet.h"
#include "tools/assetgen/data/data_gen.h"
#include "tools/assetgen/fonts/font_files.h"
#include "tools/assetgen/pages.h"
#include "tools/assetgen/parallel.h"
#include "tools/assetgen/sheet.h"
#ifdef ASSETGEN_HAVE_SOUND
#include "tools/assetgen/sound/sound_gen.h"
#endif
#ifdef ASSETGEN_HAVE_MATCH_COURT_ART
#include "tools/assetgen/art/court/doll_preview.h"
#endif
#ifdef ASSETGEN_HAVE_MATCH_EFFECTS_ART
#include "tools/assetgen/art/effects/preview.h"
#endif

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

// Filled by parseOptions and only read afterwards, because the tasks and jobs started in main
// share it by reference.
struct Options {
    fs::path src, out, preview;
};

// Reads flag and value pairs in any order; a repeated flag keeps its last value and an unknown one
// fails.
bool parseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--src") == 0)
            o.src = argv[i + 1];
        else if (std::strcmp(argv[i], "--out") == 0)
            o.out = argv[i + 1];
        else if (std::strcmp(argv[i], "--preview") == 0)
            o.preview = argv[i + 1];
        else
            return false;
    }
    // The loop stops before a flag without a value, so "--src a --out b --preview" leaves preview
    // empty and is turned down here.
    return !o.src.empty() && !o.out.empty() && !o.preview.empty();
}

// Runs the jobs on every core; true when all of them succeeded.
bool runAll(const std::vector<std::function<bool()>>& jobs) {
    // hardware_concurrency may return 0 when the count is unknown, hence the minimum of one
    // worker. Jobs can run at the same time and in any order, so none may depend on another's
    // output.
    return runInParallel(jobs.size(), std::max(1u, std::thread::hardware_concurrency()),
                         [&](size_t i) { return jobs[i](); });
}

// A sheet's name flattened into one file name of the preview folder ("dir/name" -> "dir_name").
std::string previewStem(const std::string& sheetName) {
    std::string s = sheetName;
    for (char& c : s)
        if (c == '/') c = '_';
    return s;
}

// Queues the writing of a group's pictures (but those `joined` to a sheet) and the contact sheets
// of its sheets and pictures. The sheets themselves are written page by page.
void queueArt(const ArtSet& art, const std::string& group, const Options& o,
              const std::set<std::string>& joined, std::vector<std::function<bool()>>& jobs) {
    // The jobs keep references into art and o, not copies. Both must outlive runAll, and the
    // sheet, frame and image vectors must not grow once this has run, so groupIntoPages has to
    // come first.
    for (const Sheet& sheet : art.sheets) {
        jobs.push_back([&sheet, &o] {
            ContactGroup g{sheet.name + " (" + std::to_string(sheet.frames.size()) + " frames)", {}};
            for (const Frame& f : sheet.frames) g.items.push_back({f.name, &f.image});
            const std::string stem = previewStem(sheet.name);
            // For "tasklayer/tasklayer" this writes tasklayer_tasklayer.png, and its 790 x 600
            // board also goes at full size into the folder tasklayer_tasklayer. Saving comes
            // before "&& ok" below, so one failure does not skip the remaining frames.
            bool ok = writeContactSheet({g}, o.preview / (stem + ".png"));
            // big frames shrink on the contact sheet, so they are also shown at full size
            for (const Frame& f : sheet.frames)
                if (f.image.width() > 320 || f.image.height() > 320)
                    ok = f.image.save(o.preview / stem / f.name) && ok;
            return ok;
        });
    }
    // A joined picture is already a frame of some sheet and gets no file of its own, though it
    // still appears on the group's contact sheet below.
    for (const StandaloneImage& img : art.images)
        if (!joined.count(img.path)) jobs.push_back([&img, &o] { return img.image.save(o.out / img.path); });
    // group is captured by value because main passes a literal: the temporary string made from it
    // is gone before the job runs.
    if (!art.images.empty())
        jobs.push_back([&art, group, &o] {
            ContactGroup g{group + " pictures", {}};
            for (const StandaloneImage& img : art.images) g.items.push_back({img.path, &img.image});
            return writeContactSheet({g}, o.preview / (group + "_pictures.png"), 220);
        });
}

// Two groups writing the same file would race and one picture would be lost.
bool distinctOutputs(const std::vector<ArtSet*>& sets) {
    // A sheet claims both its .png and its .plist path, so a stand-alone "a/b.png" also clashes
    // with a sheet "a/b". The scan goes on after a clash so that one run logs them all.
    std::set<std::string> paths;
    bool ok = true;
    for (const ArtSet* art : sets) {
        for (const Sheet& sheet : art->sheets)
            for (const char* ext : {".png", ".plist"})
                if (!paths.insert(sheet.name + ext).second) {
                    engine::log("assetgen: %s%s is drawn by two art groups", sheet.name.c_str(), ext);
                    ok = false;
                }
        for (const StandaloneImage& img : art->images)
            if (!paths.insert(img.path).second) {
                engine::log("assetgen: %s is drawn by two art groups", img.path.c_str());
                ok = false;
            }
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parseOptions(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: assetgen --src <assets/src> --out <asset dir> --preview <preview dir>\n");
        // Status 2 means wrong usage; a failed build ends with 1.
        return 2;
    }
    std::error_code ec;
    fs::create_directories(o.out, ec);
    fs::create_directories(o.preview, ec);

    // Sound synthesis is the longest job, so it starts first and runs beside the drawing.
    auto data = std::async(std::launch::async, [&] { return generateData(o.src, o.out); });
#ifdef ASSETGEN_HAVE_SOUND
    auto sound = std::async(std::launch::async, [&] { return generateSounds(o.src, o.out); });
#endif
    // Loaded completely before the drawing tasks start, since they read it from several threads.
    // It is also declared before their futures: a future from std::async waits in its destructor,
    // so captions and o outlive the tasks even on an early exit.
    Captions captions;
    bool ok = captions.load(o.src / "art" / "captions.txt");
    auto fonts =
        std::async(std::launch::async, [&] { return copyFonts(o.out) && writeReadyFont(o.out, o.preview); });
#ifdef ASSETGEN_HAVE_SHOP_ART
    auto shopFuture = std::async(std::launch::async, [&] { return shopArt(captions); });
#endif
#ifdef ASSETGEN_HAVE_MATCH_COURT_ART
    auto courtFuture = std::async(std::launch::async, [&] { return matchCourtArt(captions); });
#endif
#ifdef ASSETGEN_HAVE_MATCH_EFFECTS_ART
    auto effectsFuture = std::async(std::launch::async, [&] { return matchEffectsArt(captions); });
#endif
    // The menu group is drawn on this thread while the other groups draw on theirs; the get calls
    // below then wait for those.
    ArtSet menu = menuArt(captions);
#ifdef ASSETGEN_HAVE_SHOP_ART
    ArtSet shop = shopFuture.get();
#endif
#ifdef ASSETGEN_HAVE_MATCH_COURT_ART
    ArtSet court = courtFuture.get();
#endif
#ifdef ASSETGEN_HAVE_MATCH_EFFECTS_ART
    ArtSet effects = effectsFuture.get();
#endif
    // Pointers, because groupIntoPages adds frames and sheet copies to the groups in place.
    std::vector<ArtSet*> sets{&menu};
#ifdef ASSETGEN_HAVE_SHOP_ART
    sets.push_back(&shop);
#endif
#ifdef ASSETGEN_HAVE_MATCH_COURT_ART
    sets.push_back(&court);
#endif
#ifdef ASSETGEN_HAVE_MATCH_EFFECTS_ART
    sets.push_back(&effects);
#endif
    // Checks the groups as drawn, before grouping adds copies. The call stands left of "&& ok" so
    // that it runs, and logs, even after the captions failed to load.
    ok = distinctOutputs(sets) && ok;
    // Pages point at sheets inside the art groups, and the jobs below refer to the pages, so
    // neither list may change until runAll returns.
    std::vector<Page> pages;
    std::set<std::string> joined;
    ok = groupIntoPages(sets, pages, joined) && ok;

    std::vector<std::function<bool()>> jobs;
    for (const Page& page : pages)
        jobs.push_back([&page, &o] { return writePage(page.name, page.sheets, o.out); });
    queueArt(menu, "menu", o, joined, jobs);
    // The local variable menu does not hide the namespace here, as a name before "::" is looked up
    // only among namespaces and types.
    jobs.push_back([&] { return menu::writeMenuMockups(menu, o.preview); });
    jobs.push_back([&] { return menu::writeTurntableParticles(o.out); });
    jobs.push_back([&] { return menu::writeGiftboxAnimation(o.out); });
#ifdef ASSETGEN_HAVE_SHOP_ART
    queueArt(shop, "shop", o, joined, jobs);
#endif
#ifdef ASSETGEN_HAVE_MATCH_COURT_ART
    queueArt(court, "court", o, joined, jobs);
    jobs.push_back([&] { return court::writeDollPreview(court, o.preview); });
#endif
#ifdef ASSETGEN_HAVE_MATCH_EFFECTS_ART
    queueArt(effects, "effects", o, joined, jobs);
    jobs.push_back([&] { return effects::writeEffectsPreview(effects, o.preview); });
#endif
    // After an earlier failure no picture is written at all, whereas the font, data and sound
    // tasks are already running and are still waited for below.
    ok = ok && runAll(jobs);
    // get comes first so that the task's result is collected even when ok is already false.
    ok = fonts.get() && ok;
    ok = data.get() && ok;
#ifdef ASSETGEN_HAVE_SOUND
    ok = sound.get() && ok;
#endif
    // Asked this late because a missing caption is only noticed when a drawing requests it. The
    // picture is still written, with an empty text, but the build fails.
    if (!captions.complete()) {
        engine::log("assetgen: some captions are missing from %s", (o.src / "art" / "captions.txt").c_str());
        ok = false;
    }
    if (!ok) engine::log("assetgen: failed; see the lines above");
    return ok ? 0 : 1;
}
