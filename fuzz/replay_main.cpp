// Feeds inputs to the target's entry, once each, so the normal build replays a corpus without
// libFuzzer. With no arguments it replays the target's own seeds: its committed corpus (FUZZ_CORPUS)
// and the built assets of its kind (the files under FUZZ_ASSET_SEEDS ending in one of
// FUZZ_EXTENSIONS); files and folders named on the command line are replayed instead, whole. `--copy-to DIR`
// copies those inputs into DIR (a working corpus for libFuzzer) rather than replaying them. Exits non-zero
// when there was nothing to feed: an empty or misspelt corpus folder would otherwise pass unseen.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/fuzz_entry.h"

namespace fs = std::filesystem;

namespace {

// The items of a list separated by commas.
std::vector<std::string> split(const std::string& list) {
    std::vector<std::string> out;
    std::istringstream in(list);
    for (std::string item; std::getline(in, item, ',');)
        if (!item.empty()) out.push_back(item);
    return out;
}

bool ofTheKind(const fs::path& file, const std::vector<std::string>& extensions) {
    return extensions.empty() ||
           std::find(extensions.begin(), extensions.end(), file.extension().string()) != extensions.end();
}

// The files of a folder (walked) with one of `extensions` (any, when empty), or the file itself.
bool collect(const fs::path& path, const std::vector<std::string>& extensions, std::vector<fs::path>& files) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        for (const auto& entry : fs::recursive_directory_iterator(path, ec))
            if (entry.is_regular_file() && ofTheKind(entry.path(), extensions)) files.push_back(entry.path());
        return true;
    }
    if (fs::is_regular_file(path, ec)) {
        files.push_back(path);
        return true;
    }
    std::fprintf(stderr, "replay: no such file or folder: %s\n", path.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> inputs;
    std::string copyTo;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--copy-to") == 0 && i + 1 < argc)
            copyTo = argv[++i];
        else
            inputs.push_back(argv[i]);
    }
    std::vector<fs::path> files;
    bool allFound = true;
    if (inputs.empty()) {
        allFound = collect(FUZZ_CORPUS, {}, files);
        for (const std::string& folder : split(FUZZ_ASSET_SEEDS))
            allFound = collect(folder, split(FUZZ_EXTENSIONS), files) && allFound;
    }
    for (const std::string& input : inputs) allFound = collect(input, {}, files) && allFound;
    std::sort(files.begin(), files.end());

    for (size_t n = 0; n < files.size(); ++n) {
        const fs::path& file = files[n];
        if (!copyTo.empty()) {
            std::error_code ec;
            fs::create_directories(copyTo, ec);
            fs::copy_file(file, fs::path(copyTo) / (std::to_string(n) + "-" + file.filename().string()),
                          fs::copy_options::overwrite_existing, ec);
            continue;
        }
        std::ifstream in(file, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::fprintf(stderr, "replay: %s (%zu bytes)\n", file.c_str(), bytes.size());
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
    std::fprintf(stderr, "replay: %zu inputs %s\n", files.size(), copyTo.empty() ? "replayed" : "copied");
    return files.empty() || !allFound ? 1 : 0;
}
