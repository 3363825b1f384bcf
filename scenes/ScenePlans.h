#pragma once
// ScenePlans: which images to decode ahead for the scene that comes next.
//
// The pack holds `image_plans.txt`, written at build time by `earclinic --image-plans` from the
// built game: for every scene (and patient, where a scene's images depend on it), the images its
// build loads and those it loads later while the walkthrough plays it (a face swapped, a tool's
// second frame). Each scene, as it is built, names the scene a player most likely meets next, and
// the texture cache decodes that scene's images a little every frame (eng::TextureCache's
// prefetch); a scene that empties the cache on entry keeps what was prepared for itself.
//
//     ScenePlans::clearTexturesFor("PlayArea_2", Character_Selected); // instead of emptying
//     ScenePlans::prepare("PlayArea_3", Character_Selected);          // while PlayArea_2 runs
//
// Without the file (a pack of fixtures, an older pack) nothing is decoded ahead and the cache
// empties as before. The file is one plan a line, fields separated by tabs:
//
//     SCENE<TAB>PATIENT<TAB>IMAGE<TAB>IMAGE...      (PATIENT 0: the same for every patient)
//
// Lines starting with '#' and empty lines are skipped; a line without a scene or with a patient
// outside 0..4 is an AssetError naming the file and line.

#include <map>
#include <string>
#include <vector>

class ScenePlans {
public:
    ScenePlans() = delete;

    /// The file's name in the pack.
    static constexpr const char* kFile = "image_plans.txt";

    /// Reads the pack's plans (start-up); without the file there are none. Throws AssetError.
    static void load();
    /// Reads plans from text; `file` names it in errors. Throws AssetError.
    static void parse(const std::string& text, const std::string& file);
    /// Forgets every plan.
    static void clear();

    /// The key of the plan of `scene` for `patient`: "SCENE PATIENT" when the scene has a plan
    /// of that patient, else "SCENE 0".
    static std::string key(const std::string& scene, int patient);
    /// The images of that plan (empty when there is none).
    static const std::vector<std::string>& images(const std::string& key);

    /// Asks the texture cache to decode `scene`'s images ahead (nothing without a plan).
    static void prepare(const std::string& scene, int patient);
    /// Empties the texture cache but for what was prepared for `scene`, being entered.
    static void clearTexturesFor(const std::string& scene, int patient);
};
