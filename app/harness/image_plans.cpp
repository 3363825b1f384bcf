#include "app/harness/image_plans.h"

#include "app/harness/event_log.h"
#include "app/harness/options.h"
#include "app/harness/runner.h"
#include "app/harness/scene_files.h"
#include "engine/asset_error.h"
#include "engine/asset_path.h"
#include "engine/director.h"
#include "engine/observer.h"
#include "engine/transition.h"
#include "scenes/Application.h"
#include "scenes/Globals.h"
#include "scenes/ScenePlans.h"
#include "scenes/SceneTable.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <tuple>
#include <utility>
#include <vector>

namespace earclinic::harness {

namespace {

bool endsWith(const std::string& s, const char* tail) {
    const std::size_t n = std::strlen(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// The images of one plan line, by scene and patient.
using PlanKey = std::pair<std::string, int>;
using Loads = std::map<PlanKey, std::set<std::string>>;

std::vector<std::string> imagesOfBuild(const SceneRow& scene, int patient, SceneFiles& files) {
    closeApplication();
    std::set<std::string>& read = files[scene.name];
    eng::AssetPath::setFoundListener([&read](const std::string& name) { read.insert(name); });
    startIn(scene, patient);
    // Nothing may be decoded ahead here: the cache must hold the build's own images only.
    eng::Director::instance().setPrefetchBudget(0);
    rendererInit(768, 1024);
    eng::AssetPath::setFoundListener({});
    std::vector<std::string> names = eng::Director::instance().textureCache().names();
    closeApplication();
    return names;
}

// What each scene asks the texture cache for while a script plays it: the images it loads after
// its build (a face swapped, a tool's second frame, the sound button's other picture), which a
// build alone never shows. A frame that asked for a new scene built it, and those requests are
// in the new scene's own plan already; during a transition the scene coming in is the one at
// work.
class SceneLoads final : public eng::EngineObserver {
public:
    SceneLoads(Loads& loads, SceneFiles& files) : loads_(loads), files_(files) {}
    void request(const std::string& name) { frame_.push_back(name); }
    void found(const std::string& name) { frameFiles_.push_back(name); }
    void sceneReplaced(int, float) override { replaced_ = true; }
    void endFrame() {
        eng::Director& d = eng::Director::instance();
        d.addObserver(this); // start-up resets the director and its observers
        eng::Scene* scene = d.runningScene();
        if (scene != nullptr && scene->isTransition())
            scene = static_cast<eng::TransitionScene*>(scene)->inScene();
        if (!replaced_ && scene != nullptr) {
            const std::string name = EventLog::sceneName(*scene);
            std::set<std::string>& images = loads_[{name, Character_Selected}];
            images.insert(frame_.begin(), frame_.end());
            // Images as the game asked for them: the files the cache decodes ahead are the next
            // scene's, not this one's.
            std::set<std::string>& read = files_[name];
            read.insert(frame_.begin(), frame_.end());
            for (const std::string& file : frameFiles_)
                if (!endsWith(file, ".png"))
                    read.insert(file);
        }
        frame_.clear();
        frameFiles_.clear();
        replaced_ = false;
    }

private:
    Loads& loads_;
    SceneFiles& files_;
    std::vector<std::string> frame_;      // images asked for in this frame
    std::vector<std::string> frameFiles_; // every file read in this frame
    bool replaced_ = false;               // this frame asked for another scene
};

// The loads of the run, or its exit status 3 when the game stopped on a bad asset.
Loads loadsOfRun(const Script& script, SceneFiles& files, std::ostream& errors, int& status) {
    Loads loads;
    SceneLoads recorder(loads, files);
    eng::TextureCache& cache = eng::Director::instance().textureCache();
    cache.setRequestListener([&recorder](const std::string& name) { recorder.request(name); });
    eng::AssetPath::setFoundListener(
        [&recorder](const std::string& name) { recorder.found(name); });
    RunConfig config;
    config.afterFrame = [&recorder] { recorder.endFrame(); };
    std::ostringstream quiet; // the script's own checks are its tests' business
    status = runScript(script, config, quiet);
    eng::Director::instance().removeObserver(&recorder);
    eng::Director::instance().textureCache().setRequestListener({});
    eng::AssetPath::setFoundListener({});
    closeApplication();
    if (status == 3)
        errors << "earclinic: --image-plans: " << quiet.str();
    else if (status != 0)
        errors << "earclinic: --image-plans: the script stopped early; its plans may miss images:\n"
               << quiet.str();
    return loads;
}

// Smallest first (in name order among equals): a budget a frame then packs the small ones
// together and leaves the large ones a frame each, and in a browser the decoder's code is warm
// (compiled by the optimising tier) before the first large image, which would otherwise run in
// baseline code.
std::vector<std::string> smallestFirst(const std::set<std::string>& names) {
    std::vector<std::tuple<std::size_t, std::string>> sized;
    for (const std::string& name : names) {
        int w = 0, h = 0;
        eng::Image::readSize(eng::AssetPath::require(name), w, h);
        sized.emplace_back(std::size_t(w) * std::size_t(h), name);
    }
    std::sort(sized.begin(), sized.end());
    std::vector<std::string> out;
    for (auto& [pixels, name] : sized)
        out.push_back(std::move(name));
    return out;
}

// The build's images and those the run saw the scene load for that patient (or, for a scene the
// same for every patient, for any patient).
std::vector<std::string> planOf(const SceneRow& scene, int patient,
                                const std::vector<std::string>& built, const Loads& run) {
    std::set<std::string> names(built.begin(), built.end());
    for (const auto& [key, images] : run)
        if (key.first == scene.name && (patient == 0 || key.second == patient))
            names.insert(images.begin(), images.end());
    return smallestFirst(names);
}

void writeLine(std::ostream& out, const char* scene, int patient,
               const std::vector<std::string>& images) {
    out << scene << '\t' << patient;
    for (const std::string& name : images)
        out << '\t' << name;
    out << '\n';
}

// The most the game reads of a plans file (scenes/ScenePlans.cpp); more is not a plans file.
constexpr std::size_t kMaxPlansBytes = std::size_t(1) << 20;

// Whether the regular file at `path` holds exactly `text`, reading no more than it could.
// Returns false for anything else (no file, another size, not a regular file), and says why in
// `error` only when the file is there but cannot be read.
bool holds(const std::string& path, const std::string& text, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) {
            error = "cannot read " + path + ": " + std::strerror(errno);
        }
        return false;
    }
    struct stat st {};
    bool same = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                static_cast<std::uintmax_t>(st.st_size) == text.size();
    std::string old;
    char buffer[65536];
    while (same) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            error = "cannot read " + path + ": " + std::strerror(errno);
            same = false;
        } else if (n == 0 || old.size() + std::size_t(n) > text.size()) {
            same = n == 0 && old == text;
            break;
        } else {
            old.append(buffer, std::size_t(n));
        }
    }
    ::close(fd);
    return same;
}

// Writes `text` to `path` unless it holds it already: written beside as path.tmp and renamed, so
// that a reader never sees half a file. A link is followed to the file it names (the link
// stays), and only a regular file or nothing is replaced.
int replaceIfChanged(const std::string& path, const std::string& text, std::ostream& errors) {
    if (text.size() > kMaxPlansBytes) {
        errors << "earclinic: the image plans take " << text.size() << " bytes; the game reads "
               << kMaxPlansBytes << " at most\n";
        return 2;
    }
    const std::string target = writtenPath(path);
    std::string error;
    if (holds(target, text, error)) {
        return 0; // unchanged: keep the file's time, so nothing downstream rebuilds
    }
    if (!error.empty()) {
        errors << "earclinic: " << error << "\n";
        return 2;
    }
    struct stat st {};
    if (::lstat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        errors << "earclinic: " << target << " is not a regular file; it is not replaced\n";
        return 2;
    }
    const std::string tmp = target + ".tmp";
    // Not through a link, and only into a regular file of our own making.
    const int fd = ::open(tmp.c_str(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    bool written = fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    for (std::size_t done = 0; written && done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        written = n > 0;
        done += written ? std::size_t(n) : 0;
    }
    if (fd >= 0 && ::close(fd) != 0) {
        written = false;
    }
    if (!written) {
        errors << "earclinic: cannot write " << tmp << "\n";
        if (fd >= 0 && S_ISREG(st.st_mode)) {
            std::remove(tmp.c_str());
        }
        return 2;
    }
    if (std::rename(tmp.c_str(), target.c_str()) != 0) {
        errors << "earclinic: cannot write " << target << "\n";
        std::remove(tmp.c_str());
        return 2;
    }
    return 0;
}

} // namespace

namespace {

int writePlans(const std::string& path, const Script* walkthrough, SceneFiles& files,
               std::ostream& errors) {
    std::ostringstream out;
    out << "# The images each scene loads, in its build and, where a walkthrough plays it, "
           "after it,\n"
        << "# per patient (0: the same for every one).\n"
        << "# Written by `earclinic --image-plans`; see scenes/ScenePlans.h.\n";
    try {
        int status = 0;
        const Loads run =
            walkthrough != nullptr ? loadsOfRun(*walkthrough, files, errors, status) : Loads{};
        if (status == 3)
            return 3;
        for (int i = 0; i < sceneCount(); ++i) {
            const SceneRow& scene = sceneAt(i);
            if (!scene.patientChosen) {
                writeLine(out, scene.name, 0,
                          planOf(scene, 0, imagesOfBuild(scene, 0, files), run));
                continue;
            }
            std::vector<std::vector<std::string>> byPatient;
            for (int p = kFirstPatient; p <= kLastPatient; ++p)
                byPatient.push_back(imagesOfBuild(scene, p, files));
            bool same = true;
            for (const auto& images : byPatient)
                same = same && images == byPatient.front();
            if (same) {
                writeLine(out, scene.name, 0, planOf(scene, 0, byPatient.front(), run));
                continue;
            }
            for (int p = kFirstPatient; p <= kLastPatient; ++p)
                writeLine(out, scene.name, p,
                          planOf(scene, p, byPatient[std::size_t(p - kFirstPatient)], run));
        }
    } catch (const eng::AssetError& e) {
        errors << "earclinic: --image-plans: " << e.what() << "\n";
        eng::AssetPath::setFoundListener({});
        closeApplication();
        return 3;
    }
    return replaceIfChanged(path, out.str(), errors);
}

} // namespace

int writeImagePlans(const std::string& path, const Script* walkthrough, std::ostream& errors) {
    SceneFiles files;
    const int status = writePlans(path, walkthrough, files, errors);
    if (status != 0)
        return status;
    std::ostringstream out;
    writeSceneFiles(out, files);
    return replaceIfChanged(sceneFilesPath(path), out.str(), errors);
}

} // namespace earclinic::harness
