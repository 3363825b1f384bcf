#include "tools/assetgen/parts.h"

#include "engine/table_lines.h"
#include "tools/assetgen/files.h"
#include "tools/assetgen/optimise.h"

#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace ag {

namespace fs = std::filesystem;

namespace {

// Read before any scene: start-up's tables and the picture a waiting page shows.
const char* const kBeforeAnyScene[] = {"manifest.tsv", "image_plans.txt", "scene_files.txt",
                                       "loading_picture.png"};

// The fields of each line of a table in the pack.
std::vector<std::vector<std::string>> rows(const fs::path& p) {
    if (!fs::is_regular_file(p)) {
        throw std::runtime_error(p.string() + ": cannot read the file");
    }
    std::istringstream in(readFile(p));
    std::vector<std::vector<std::string>> out;
    eng::forEachTableLine(in, [&](int number, const std::string& line) {
        std::vector<std::string> fields = eng::splitTabs(line);
        if (fields.empty() || fields[0].empty()) {
            throw std::runtime_error(p.string() + ":" + std::to_string(number) +
                                     ": a line without a name");
        }
        out.push_back(std::move(fields));
    });
    return out;
}

} // namespace

void writePartManifest(const std::string& folder) {
    const fs::path dir(folder);
    std::map<std::string, std::string> roleOf; // the manifest's roles, by file
    for (const auto& row : rows(dir / "manifest.tsv")) {
        roleOf[row[0]] = row.size() > 3 ? row[3] : "";
    }
    std::vector<std::pair<std::string, std::vector<std::string>>> parts; // in fetch order
    std::map<std::string, std::size_t> placed;                           // file: its part
    std::map<std::string, std::size_t> firstOfRole; // role: the first part that reads one
    auto place = [&](const std::string& file, const fs::path& from, std::size_t part) {
        if (placed.count(file) != 0) {
            return;
        }
        if (!fs::is_regular_file(dir / file)) {
            throw std::runtime_error(from.string() + ": '" + file + "' is not a file of the pack");
        }
        placed[file] = part;
        parts[part].second.push_back(file);
        if (const auto role = roleOf.find(file); role != roleOf.end()) {
            firstOfRole.emplace(role->second, part);
        }
    };
    const fs::path scenes = dir / "scene_files.txt";
    for (const auto& row : rows(scenes)) {
        parts.push_back({row[0], {}});
        if (parts.size() == 1) {
            for (const char* file : kBeforeAnyScene) {
                if (fs::is_regular_file(dir / file)) {
                    place(file, scenes, 0);
                }
            }
        }
        for (std::size_t i = 1; i < row.size(); ++i) {
            place(row[i], scenes, parts.size() - 1);
        }
    }
    if (parts.empty()) {
        throw std::runtime_error(scenes.string() + ": no scene");
    }
    // A file the recorded play never read (another patient's face, a line not spoken that time)
    // comes with the first scene that read one of its kind, where a player choosing otherwise
    // meets it; one of a kind no scene read comes last.
    parts.push_back({kRestPart, {}});
    for (const auto& [file, role] : roleOf) {
        const auto kind = firstOfRole.find(role);
        place(file, dir / "manifest.tsv",
              kind != firstOfRole.end() ? kind->second : parts.size() - 1);
    }
    std::string text = "# The pack in parts, fetched in this order: file, bytes, digest, part (the "
                       "scene that first reads it).\n# Written by `assetgen parts`; see "
                       "tools/assetgen/parts.h.\n";
    for (const auto& [part, files] : parts) {
        for (const std::string& file : files) {
            const std::string bytes = readFile(dir / file);
            text += file + "\t" + std::to_string(bytes.size()) + "\t" + contentDigest(bytes) +
                    "\t" + part + "\n";
        }
    }
    writeIfChanged(dir / kPartManifest, text);
}

} // namespace ag
