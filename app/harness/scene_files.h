#pragma once
// The pack's files each scene reads, for splitting the pack into parts a page fetches in turn.
//
// `earclinic --image-plans` records, beside the image plans, every file the game found in the
// pack while each scene was built (for every patient) and while the walkthrough played it:
// images, sounds, particle definitions alike (eng::AssetPath's found listener). It writes them
// as scene_files.txt, one scene a line in the order a player meets them (the scene table's),
// fields separated by tabs:
//
//     SCENE<TAB>FILE<TAB>FILE...
//
// `assetgen parts` turns that into the pack's part manifest (parts.tsv): each file in the part
// of the first scene that reads it, the files no scene was seen to read in a last part.

#include <map>
#include <ostream>
#include <set>
#include <string>

namespace earclinic::harness {

/// The files read, by scene name.
using SceneFiles = std::map<std::string, std::set<std::string>>;

/// The file's name in the pack.
inline constexpr const char* kSceneFilesName = "scene_files.txt";

/// Where the scene files go for image plans written to `plansPath`: the same folder.
std::string sceneFilesPath(const std::string& plansPath);

/// Writes `files` in the scene table's order (a scene that read nothing gets an empty line).
void writeSceneFiles(std::ostream& out, const SceneFiles& files);

} // namespace earclinic::harness
