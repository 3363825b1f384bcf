#include "app/host/settings_stores.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace earclinic::host {

namespace {

std::string why(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

// The folder part of a path ("." for a bare name).
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// mkdir -p, each new folder private to the user.
bool makeFolders(const std::string& folder, std::string& error) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return true;
        error = folder + " is not a folder";
        return false;
    }
    const std::string parent = folderOf(folder);
    if (parent != folder && !makeFolders(parent, error))
        return false;
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        error = why("cannot create the folder " + folder);
        return false;
    }
    return true;
}

bool writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

SettingsStore::Read SettingsFile::read(std::string& text, std::string& error) {
    const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT)
            return Read::Missing;
        error = why("cannot be opened");
        return Read::Failed;
    }
    struct stat st {};
    Read result = Read::Found;
    if (::fstat(fd, &st) != 0) {
        error = why("cannot be looked at");
        result = Read::Failed;
    } else if (!S_ISREG(st.st_mode)) {
        // A folder, a pipe or a device: never read (a pipe or /dev/zero would not end).
        error = "not a regular file";
        result = Read::Failed;
    } else {
        // One byte more than the largest text, so that a longer file is told from a full one
        // without reading it all.
        std::string bytes(Settings::kLargestText + 1, '\0');
        std::size_t got = 0;
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd, &bytes[got], bytes.size() - got);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                error = why("cannot be read");
                result = Read::Failed;
                break;
            }
            if (n == 0)
                break;
            got += static_cast<std::size_t>(n);
        }
        if (result == Read::Found && got > Settings::kLargestText) {
            error = "larger than a settings file's " + std::to_string(Settings::kLargestText) +
                    " bytes";
            result = Read::Failed;
        }
        bytes.resize(got);
        text = std::move(bytes);
    }
    ::close(fd);
    return result;
}

bool SettingsFile::write(const std::string& text, std::string& error) {
    const std::string folder = folderOf(path_);
    if (!makeFolders(folder, error))
        return false;
    // The rename would put a file in place of a folder, a pipe or a device: leave those be.
    struct stat st {};
    if (::stat(path_.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        error = "not a regular file; it is left as it is";
        return false;
    }
    // A name of its own, so that two games writing at once never share a half-written file.
    std::string temp = path_ + ".XXXXXX";
    const int fd = ::mkstemp(&temp[0]);
    if (fd < 0) {
        error = why("cannot create a file in " + folder);
        return false;
    }
    bool ok = writeAll(fd, text);
    if (!ok)
        error = why("cannot write " + temp);
    if (ok && ::fsync(fd) != 0) {
        error = why("cannot flush " + temp);
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        error = why("cannot close " + temp);
        ok = false;
    }
    if (ok && beforeRename_)
        beforeRename_();
    if (ok && ::rename(temp.c_str(), path_.c_str()) != 0) {
        error = why("cannot rename " + temp + " to " + path_);
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // The rename is in the folder's entries: flushed too, or a power cut could undo it.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_CLOEXEC | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

std::string userSettingsPath() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // A relative config folder would depend on the working folder: it is ignored, as desktops do.
    if (xdg != nullptr && xdg[0] == '/')
        return std::string(xdg) + "/earclinic/settings.txt";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/')
        return std::string(home) + "/.config/earclinic/settings.txt";
    return "";
}

} // namespace earclinic::host
