/*
 * Keeps image lists in one process-wide map and turns them into requests to the engine's texture
 * cache. load fills the map through parse; prepare then prefetches a list under its key, and
 * clearTexturesFor names the key whose textures are spared. Both get that key from key(), so the
 * plan prepared for a scene is the one kept when it is entered.
 */
#include "scenes/ScenePlans.h"

#include "engine/asset_error.h"
#include "engine/asset_path.h"
#include "engine/director.h"
#include "engine/table_lines.h"
#include "scenes/Globals.h"

#include <sstream>

namespace {

// The plans file is a few kilobytes; anything far larger is not ours.
constexpr std::size_t kMaxFileBytes = std::size_t(1) << 20;

std::map<std::string, std::vector<std::string>>& plans() {
    static std::map<std::string, std::vector<std::string>> p;
    return p;
}

} // namespace

void ScenePlans::load() {
    // Clearing first means a missing file, or one that makes parse throw, leaves no plans instead
    // of those from an earlier load.
    clear();
    const std::string path = eng::AssetPath::find(kFile);
    if (path.empty())
        return;
    const std::vector<std::uint8_t> bytes = eng::readAssetFile(path, kMaxFileBytes);
    parse(std::string(bytes.begin(), bytes.end()), kFile);
}

void ScenePlans::parse(const std::string& text, const std::string& file) {
    // Lines gather in a local map that replaces the shared one only after the last has passed, so
    // a throw part-way leaves the existing plans untouched.
    std::map<std::string, std::vector<std::string>> read;
    std::istringstream in(text);
    eng::forEachTableLine(in, [&](int number, const std::string& line) {
        std::vector<std::string> fields = eng::splitTabs(line);
        const std::string where = "line " + std::to_string(number) + ": ";
        if (fields.size() < 2 || fields[0].empty())
            throw eng::AssetError(file, where + "expected SCENE<TAB>PATIENT<TAB>IMAGES");
        const std::string& patient = fields[1];
        if (patient.size() != 1 || patient[0] < '0' || patient[0] > '0' + kLastPatient)
            throw eng::AssetError(file, where + "patient '" + patient + "' is not 0 to 4");
        std::vector<std::string> images;
        for (std::size_t i = 2; i < fields.size(); ++i)
            if (!fields[i].empty())
                images.push_back(fields[i]);
        // A repeated scene and patient overwrites the earlier list, so the last line wins.
        read[fields[0] + " " + patient] = std::move(images);
    });
    plans() = std::move(read);
}

void ScenePlans::clear() {
    plans().clear();
}

std::string ScenePlans::key(const std::string& scene, int patient) {
    const std::string own = scene + " " + std::to_string(patient);
    // With plans "X 0" and "X 2", patient 2 gets "X 2" and patient 3 gets "X 0". The fallback is
    // returned even if it has no plan either.
    return plans().count(own) != 0 ? own : scene + " 0";
}

const std::vector<std::string>& ScenePlans::images(const std::string& key) {
    // The result is a reference, so the empty list must outlive the call. A reference to a stored
    // list lasts only until the next parse or clear.
    static const std::vector<std::string> none;
    const auto it = plans().find(key);
    return it == plans().end() ? none : it->second;
}

void ScenePlans::prepare(const std::string& scene, int patient) {
    const std::string k = key(scene, patient);
    eng::TextureCache& cache = eng::Director::instance().textureCache();
    if (plans().count(k) == 0) {
        cache.prefetch("", {});
        return;
    }
    // Repeated calls for the plan the cache already holds do not hand it the list again.
    if (cache.plan() != k)
        cache.prefetch(k, images(k));
}

void ScenePlans::clearTexturesFor(const std::string& scene, int patient) {
    eng::Director::instance().textureCache().removeAllTexturesExcept(key(scene, patient));
}
