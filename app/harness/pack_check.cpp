#include "app/harness/pack_check.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace earclinic::harness {

PackReport checkPack(const std::string& assetDir) {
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
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream fields(line);
        std::string name, width, height, role;
        if (!std::getline(fields, name, '\t') || !std::getline(fields, width, '\t') ||
            !std::getline(fields, height, '\t') || !std::getline(fields, role) || name.empty()) {
            report.message = manifest.string() + ":" + std::to_string(number) +
                             ": corrupt manifest line (expected name, width, height and role "
                             "separated by tabs)";
            return report;
        }
        // Names are plain file names of the pack; one that climbs out of it is corrupt.
        if (name.find("..") != std::string::npos || name[0] == '/') {
            report.message = manifest.string() + ":" + std::to_string(number) +
                             ": corrupt manifest line: '" + name + "' is not a file of the pack";
            return report;
        }
        ++report.listed;
        std::error_code error;
        if (!fs::is_regular_file(dir / name, error)) {
            report.missing.push_back(name);
        }
    }
    if (!report.missing.empty()) {
        std::string list;
        for (const std::string& name : report.missing) {
            list += "\n  " + name;
        }
        report.message = manifest.string() + ": " + std::to_string(report.missing.size()) +
                         " of the " + std::to_string(report.listed) +
                         " files of the asset pack are missing:" + list;
        return report;
    }
    report.ok = true;
    return report;
}

} // namespace earclinic::harness
