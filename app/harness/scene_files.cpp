/*
 * Derives the output path beside the image plans and writes one tab-separated line for each entry
 * of the scene table.
 */
#include "app/harness/scene_files.h"

#include "scenes/SceneTable.h"

namespace earclinic::harness {

std::string sceneFilesPath(const std::string& plansPath) {
    const std::size_t slash = plansPath.rfind('/');
    // Keeps the slash: "out/plans.tsv" gives "out/scene_files.txt", a bare "plans.tsv" the name
    // alone.
    return (slash == std::string::npos ? std::string() : plansPath.substr(0, slash + 1)) +
           kSceneFilesName;
}

void writeSceneFiles(std::ostream& out, const SceneFiles& files) {
    out << "# The pack's files each scene reads, in the order a player meets the scenes.\n"
        << "# Written by `earclinic --image-plans`; see app/harness/scene_files.h.\n";
    for (int i = 0; i < sceneCount(); ++i) {
        const char* scene = sceneAt(i).name;
        out << scene;
        // Scenes recorded under a name the table lacks are not written.
        if (const auto it = files.find(scene); it != files.end())
            for (const std::string& file : it->second)
                out << '\t' << file;
        out << '\n';
    }
}

} // namespace earclinic::harness
