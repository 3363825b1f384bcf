#include "app/harness/pack_check.h"

#include "app/harness/script.h"
#include "engine/asset_error.h"
#include "engine/image.h"
#include "engine/sound_file.h"
#include "engine/table_lines.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace earclinic::harness {

namespace {

bool endsWith(const std::string& s, const char* tail) {
    const std::string t(tail);
    // The length test has to come first: for a name shorter than the tail the unsigned subtraction
    // would wrap and compare would throw out_of_range. Case matters, so ".OGG" does not match
    // ".ogg".
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

// Why a listed file that is there is not what its row says, or "".
std::string fault(const std::filesystem::path& file, const std::string& name, int width, int height,
                  bool decodeSounds) {
    try {
        // Both sizes above 0 mark an image. A row with a 0 in either is not measured, and unless
        // it is a sound to be decoded, being there is enough.
        if (width > 0 && height > 0) {
            int w = 0, h = 0;
            eng::Image::readSize(file.string(), w, h);
            if (w != width || h != height)
                return name + " is " + std::to_string(w) + " x " + std::to_string(h) +
                       " pixels, the manifest says " + std::to_string(width) + " x " +
                       std::to_string(height);
        } else if (decodeSounds && (endsWith(name, ".ogg") || endsWith(name, ".wav"))) {
            // Nothing is returned to look at: a bad sound shows itself by the AssetError caught
            // below.
            eng::probeSound(file.string());
        }
    } catch (const eng::AssetError& e) {
        return name + ": " + e.reason();
    }
    return {};
}

// At most five digits, so 99999 is the largest value and stoi cannot overflow; with signs and
// blanks refused as well, it has no reason to throw. `out` is left alone on failure.
bool parseSize(const std::string& text, int& out) {
    if (text.empty() || text.size() > 5 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    out = std::stoi(text);
    return true;
}

std::string listed(const std::vector<std::string>& names) {
    std::string list;
    for (const std::string& name : names) {
        list += "\n  " + printable(name); // names come from a file: no raw control bytes
    }
    return list;
}

// Reads the manifest whole into `text`, or says in `why` what is wrong with it: it must be a
// regular file of at most kMaxManifestBytes. Opened without blocking and checked on the open
// file, so that a pipe named manifest.tsv cannot hang start-up, nor a link to a device fill
// memory.
bool readManifest(const std::string& path, const std::string& assetDir, std::string& text,
                  std::string& why) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        why = printable(path) + (error == ENOENT || error == ENOTDIR
                                     ? ": the asset pack's manifest is missing (is " +
                                           printable(assetDir) + " the asset folder? see --assets)"
                                     : ": the asset pack's manifest cannot be read: " +
                                           std::string(std::strerror(error)));
        return false;
    }
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0;
    if (ok && !S_ISREG(st.st_mode)) {
        why = printable(path) + ": the asset pack's manifest is " +
              (S_ISDIR(st.st_mode) ? "a folder" : "not a regular file") + ", not a list of files";
        ok = false;
    } else if (ok && static_cast<std::uintmax_t>(st.st_size) > kMaxManifestBytes) {
        why = printable(path) + ": the asset pack's manifest is " + std::to_string(st.st_size) +
              " bytes; a manifest is at most " + std::to_string(kMaxManifestBytes);
        ok = false;
    }
    // Read to the bound only, even if the file grows meanwhile.
    text.clear();
    char buffer[65536];
    while (ok) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) {
            break;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 || text.size() + std::size_t(n) > kMaxManifestBytes) {
            why = printable(path) + (n < 0 ? ": the asset pack's manifest cannot be read: " +
                                                 std::string(std::strerror(errno))
                                           : ": the asset pack's manifest grew past " +
                                                 std::to_string(kMaxManifestBytes) + " bytes");
            ok = false;
            break;
        }
        text.append(buffer, std::size_t(n));
    }
    ::close(fd);
    return ok;
}

// The files the game names, ticked off as the manifest lists them.
class RequiredFiles {
public:
    explicit RequiredFiles(const std::vector<PackFile>& files) {
        for (const PackFile& f : files) {
            wanted_.emplace(f.name, &f);
        }
    }
    // Notes that the manifest lists `name` with that size; says what is wrong with the row, or
    // "". An image of the game needs its size there: without one its size goes unchecked.
    std::string tick(const std::string& name, int width, int height) {
        const auto it = wanted_.find(name);
        if (it == wanted_.end()) {
            return {};
        }
        if (it->second->width > 0 && (width == 0 || height == 0)) {
            return printable(name) + " is an image of the game; its width and height must be "
                                     "above zero";
        }
        listed_.insert(it->second);
        return {};
    }
    // The files not listed, in the order of the game's list.
    std::vector<std::string> left(const std::vector<PackFile>& files) const {
        std::vector<std::string> out;
        for (const PackFile& f : files) {
            if (listed_.count(&f) == 0) {
                out.emplace_back(f.name);
            }
        }
        return out;
    }

private:
    std::unordered_map<std::string, const PackFile*> wanted_;
    std::unordered_set<const PackFile*> listed_;
};

// Calls `each(number, row)` for the rows of a manifest's text, as every table of the project is
// read. Editors on some systems start a UTF-8 file with a byte-order mark: it is no part of the
// first name.
template <class Each> void forEachManifestRow(const std::string& text, Each&& each) {
    std::istringstream in(text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? text.substr(3) : text);
    eng::forEachTableLine(in, std::forward<Each>(each));
}

} // namespace

std::vector<std::string> manifestNames(const std::string& assetDir) {
    std::string text;
    std::string why;
    std::vector<std::string> names;
    if (!readManifest((std::filesystem::path(assetDir) / "manifest.tsv").string(), assetDir, text,
                      why)) {
        return names;
    }
    forEachManifestRow(text, [&](int, const std::string& line) {
        names.push_back(line.substr(0, line.find('\t')));
    });
    return names;
}

PackReport checkPack(const std::string& assetDir, bool decodeSounds,
                     const std::vector<PackFile>& required) {
    namespace fs = std::filesystem;
    PackReport report;
    const fs::path dir(assetDir);
    const fs::path manifest = dir / "manifest.tsv";
    std::string text;
    if (!readManifest(manifest.string(), assetDir, text, report.message)) {
        return report;
    }
    RequiredFiles wanted(required);
    forEachManifestRow(text, [&](int number, const std::string& line) {
        std::istringstream fields(line);
        std::string name, width, height, role;
        int w = 0;
        int h = 0;
        if (!std::getline(fields, name, '\t') || !std::getline(fields, width, '\t') ||
            !std::getline(fields, height, '\t') || !std::getline(fields, role) || name.empty() ||
            !parseSize(width, w) || !parseSize(height, h)) {
            report.message = manifest.string() + ":" + std::to_string(number) +
                             ": corrupt manifest line (expected name, width, height and role "
                             "separated by tabs): '" +
                             printable(line) + "'";
            return false;
        }
        // Names are plain file names of the pack; one that climbs out of it is corrupt.
        if (name.find("..") != std::string::npos || name[0] == '/') {
            report.message = manifest.string() + ":" + std::to_string(number) +
                             ": corrupt manifest line: '" + printable(name) +
                             "' is not a file of the pack";
            return false;
        }
        if (std::string why = wanted.tick(name, w, h); !why.empty()) {
            report.message = manifest.string() + ":" + std::to_string(number) +
                             ": corrupt manifest line: " + why;
            return false;
        }
        ++report.listed;
        std::error_code error;
        if (!fs::is_regular_file(dir / name, error)) {
            report.missing.push_back(name);
        } else if (std::string why = fault(dir / name, name, w, h, decodeSounds); !why.empty()) {
            report.corrupt.push_back("line " + std::to_string(number) + ": " + printable(why));
        }
        return true;
    });
    if (!report.message.empty()) { // a corrupt row stopped the reading
        return report;
    }
    report.unlisted = wanted.left(required);
    if (!report.unlisted.empty()) {
        report.message = manifest.string() + ": does not list " +
                         std::to_string(report.unlisted.size()) + " of the " +
                         std::to_string(required.size()) +
                         " files the game names:" + listed(report.unlisted);
    }
    if (!report.missing.empty()) {
        report.message += (report.message.empty() ? "" : "\n") + manifest.string() + ": " +
                          std::to_string(report.missing.size()) + " of the " +
                          std::to_string(report.listed) +
                          " files of the asset pack are missing:" + listed(report.missing);
    }
    if (!report.corrupt.empty()) {
        report.message += (report.message.empty() ? "" : "\n") + manifest.string() + ": " +
                          std::to_string(report.corrupt.size()) + " of the " +
                          std::to_string(report.listed) +
                          " files of the asset pack are corrupt:" + listed(report.corrupt);
    }
    if (!report.message.empty()) {
        return report;
    }
    report.ok = true;
    return report;
}

const std::vector<PackFile>& gameFiles() {
    static const std::vector<PackFile> files = {
#include "pack_files.inc"
    };
    return files;
}

} // namespace earclinic::harness
