#include "app/harness/image_plans.h"

#include "engine/asset_error.h"
#include "engine/director.h"
#include "scenes/Application.h"
#include "scenes/Globals.h"
#include "scenes/ScenePlans.h"
#include "scenes/SceneTable.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

namespace earclinic::harness {

namespace {

std::vector<std::string> imagesOfBuild(const SceneRow& scene, int patient) {
    shutdownForTests();
    startIn(scene, patient);
    // Nothing may be decoded ahead here: the cache must hold the build's own images only.
    eng::Director::instance().setPrefetchBudget(0);
    rendererInit(static_cast<int>(eng::kDesignSize.width),
                 static_cast<int>(eng::kDesignSize.height));
    const eng::TextureCache& cache = eng::Director::instance().textureCache();
    std::vector<std::string> names = cache.names();
    // Smallest first: a budget a frame then packs the small ones together and leaves the large
    // ones a frame each, and in a browser the decoder's code is warm (compiled by the optimising
    // tier) before the first large image, which would otherwise run in baseline code.
    const auto pixels = [&cache](const std::string& name) {
        const eng::Texture2D* t = cache.textureForKey(name);
        return std::size_t(t->width()) * std::size_t(t->height());
    };
    std::stable_sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
        return pixels(a) < pixels(b);
    });
    shutdownForTests();
    return names;
}

void writeLine(std::ostream& out, const char* scene, int patient,
               const std::vector<std::string>& images) {
    out << scene << '\t' << patient;
    for (const std::string& name : images)
        out << '\t' << name;
    out << '\n';
}

} // namespace

int writeImagePlans(const std::string& path, std::ostream& errors) {
    std::ostringstream out;
    out << "# The images each scene's build loads, per patient (0: the same for every one).\n"
        << "# Written by `earclinic --image-plans`; see scenes/ScenePlans.h.\n";
    try {
        for (int i = 0; i < sceneCount(); ++i) {
            const SceneRow& scene = sceneAt(i);
            if (!scene.patientChosen) {
                writeLine(out, scene.name, 0, imagesOfBuild(scene, 0));
                continue;
            }
            std::vector<std::vector<std::string>> byPatient;
            for (int p = kFirstPatient; p <= kLastPatient; ++p)
                byPatient.push_back(imagesOfBuild(scene, p));
            bool same = true;
            for (const auto& images : byPatient)
                same = same && images == byPatient.front();
            if (same) {
                writeLine(out, scene.name, 0, byPatient.front());
                continue;
            }
            for (int p = kFirstPatient; p <= kLastPatient; ++p)
                writeLine(out, scene.name, p, byPatient[std::size_t(p - kFirstPatient)]);
        }
    } catch (const eng::AssetError& e) {
        errors << "earclinic: --image-plans: " << e.what() << "\n";
        shutdownForTests();
        return 3;
    }
    const std::string text = out.str();
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream old;
        old << in.rdbuf();
        if (in && old.str() == text)
            return 0; // unchanged: keep the file's time, so nothing downstream rebuilds
    }
    // Written beside and renamed, so that a reader never sees half a file.
    const std::string tmp = path + ".tmp";
    {
        std::ofstream file(tmp, std::ios::binary | std::ios::trunc);
        file << text;
        if (!file.flush()) {
            errors << "earclinic: cannot write " << tmp << "\n";
            return 2;
        }
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        errors << "earclinic: cannot write " << path << "\n";
        std::remove(tmp.c_str());
        return 2;
    }
    return 0;
}

} // namespace earclinic::harness
