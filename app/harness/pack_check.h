#pragma once
// The check of the asset pack before the game starts.
//
// The pack's folder holds manifest.tsv, one line per file: name<TAB>width<TAB>height<TAB>role
// (width and height 0 for files that are not images). checkPack() reads it and looks at every
// file it lists, so that a broken install fails at once with one message listing every fault,
// instead of at the first scene that happens to need one of them:
//   - a manifest that is no regular file (a folder, a device, a pipe), cannot be read, or is
//     larger than kMaxManifestBytes; a leading byte-order mark is allowed;
//   - a file the game names (gameFiles(): made from the tables the pack is generated from) that
//     the manifest does not list, or an image it lists without a size, so that no file escapes
//     the checks below by losing its row;
//   - a file that is missing;
//   - an image whose header gives another size than its row (every bounding box would be
//     wrong), or that is no image at all; only headers are read, which keeps this fast;
//   - with decodeSounds, a sound (.ogg, .wav) that does not decode to its end. A window has a
//     speaker that reports such a file when it plays; without one nothing else would notice.
//
//     PackReport report = checkPack("/opt/earclinic/assets", true);
//     if (!report.ok) { std::fprintf(stderr, "%s\n", report.message.c_str()); return 3; }

#include <cstddef>
#include <string>
#include <vector>

namespace earclinic::harness {

struct PackReport {
    bool ok = false;
    std::string message;               // what is wrong, naming the folder or manifest line
    std::vector<std::string> unlisted; // files the game names that the manifest does not list
    std::vector<std::string> missing;  // files the manifest lists that are not there
    std::vector<std::string> corrupt;  // files that are there but wrong, each with why
    std::size_t listed = 0;            // files the manifest lists
};

/// A file the game names; width and height are 0 for a file that is not an image.
struct PackFile {
    const char* name;
    int width;
    int height;
};

/// Every file the game names, built into it from assets/images.tsv and assets/sounds.tsv.
const std::vector<PackFile>& gameFiles();

/// The largest manifest read, some fifty times the pack's own.
inline constexpr std::size_t kMaxManifestBytes = std::size_t(1) << 20;

/// The names the manifest of the pack in `assetDir` lists, as far as it can be read (none when
/// it cannot), for the checks that keep outputs off the pack's files.
std::vector<std::string> manifestNames(const std::string& assetDir);

/// Checks the pack in `assetDir`; `required` are the files its manifest must list.
PackReport checkPack(const std::string& assetDir, bool decodeSounds,
                     const std::vector<PackFile>& required = gameFiles());

} // namespace earclinic::harness
