#include "app/harness/pack_check.h"

#include "app/harness/script.h"
#include "engine/asset_error.h"
#include "engine/image.h"
#include "engine/sound_file.h"
#include "engine/table_lines.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace earclinic::harness {

namespace {

bool endsWith(const std::string& s, const char* tail) {
    const std::string t(tail);
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

// Why a listed file that is there is not what its row says, or "".
std::string fault(const std::filesystem::path& file, const std::string& name, int width, int height,
                  bool decodeSounds) {
    try {
        if (width > 0 && height > 0) {
            int w = 0, h = 0;
            eng::Image::readSize(file.string(), w, h);
            if (w != width || h != height)
                return name + " is " + std::to_string(w) + " x " + std::to_string(h) +
                       " pixels, the manifest says " + std::to_string(width) + " x " +
                       std::to_string(height);
        } else if (decodeSounds && (endsWith(name, ".ogg") || endsWith(name, ".wav"))) {
            eng::probeSound(file.string());
        }
    } catch (const eng::AssetError& e) {
        return name + ": " + e.reason();
    }
    return {};
}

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

} // namespace

PackReport checkPack(const std::string& assetDir, bool decodeSounds) {
    namespace fs = std::filesystem;
    PackReport report;
    const fs::path dir(assetDir);
    const fs::path manifest = dir / "manifest.tsv";
    std::ifstream in(manifest);
    if (!in) {
        report.message = manifest.string() + ": the asset pack's manifest is missing (is " +
                         assetDir + " the asset folder? see --assets)";
        return report;
    }
    eng::forEachTableLine(in, [&](int number, const std::string& line) {
        std::istringstream fields(line);
        std::string name, width, height, role;
        int w = 0;
        int h = 0;
        if (!std::getline(fields, name, '\t') || !std::getline(fields, width, '\t') ||
            !std::getline(fields, height, '\t') || !std::getline(fields, role) || name.empty() ||
            !parseSize(width, w) || !parseSize(height, h)) {
            report.message = manifest.string() + ":" + std::to_string(number) +
                             ": corrupt manifest line (expected name, width, height and role "
                             "separated by tabs)";
            return false;
        }
        // Names are plain file names of the pack; one that climbs out of it is corrupt.
        if (name.find("..") != std::string::npos || name[0] == '/') {
            report.message = manifest.string() + ":" + std::to_string(number) +
                             ": corrupt manifest line: '" + printable(name) +
                             "' is not a file of the pack";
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
    if (!report.message.empty()) {
        return report; // a corrupt line of the manifest itself
    }
    if (!report.missing.empty()) {
        report.message = manifest.string() + ": " + std::to_string(report.missing.size()) +
                         " of the " + std::to_string(report.listed) +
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

} // namespace earclinic::harness
