#include "app/harness/image_plans.h"

#include "app/harness/options.h"
#include "app/harness/start_scenes.h"
#include "engine/asset_error.h"
#include "engine/director.h"
#include "scenes/Application.h"
#include "scenes/ScenePlans.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <vector>

namespace earclinic::harness {

namespace {

std::vector<std::string> imagesOfBuild(const StartScene& scene, int patient) {
    shutdownForTests();
    applyStart(scene, patient);
    // Nothing may be decoded ahead here: the cache must hold the build's own images only.
    eng::Director::instance().setPrefetchBudget(0);
    rendererInit(768, 1024);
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

int writeImagePlans(const std::string& path, std::ostream& errors) {
    std::ostringstream out;
    out << "# The images each scene's build loads, per patient (0: the same for every one).\n"
        << "# Written by `earclinic --image-plans`; see scenes/ScenePlans.h.\n";
    try {
        for (int i = 0; i < startSceneCount(); ++i) {
            const StartScene& scene = startScene(i);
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
    return replaceIfChanged(path, out.str(), errors);
}

} // namespace earclinic::harness
