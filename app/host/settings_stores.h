#pragma once
// The hosts' settings stores (scenes/Settings.h) that need no platform: one file, and memory.
//
// SettingsFile is the window's store (the user's file, or --settings FILE) and the harness's
// with --settings FILE.
// Reading takes at most Settings::kLargestText bytes and says what was wrong with anything
// else (not a regular file, too long, unreadable). Writing never leaves a half-written file
// where the settings were: the text goes to a new file beside it (same folder, so the same
// file system), is flushed to the disk with fsync, and is renamed over the old one, which is
// atomic; the folder is synced too, so the rename itself survives a power cut. A game killed at
// any point leaves the old file or the new one, whole, and at worst a stray temporary file
// (`settings.txt.XXXXXX`) that nothing reads.
//
//     Settings::setStore(std::make_unique<host::SettingsFile>(host::userSettingsPath()));

#include "scenes/Settings.h"

#include <functional>
#include <string>

namespace earclinic::host {

class SettingsFile : public SettingsStore {
public:
    explicit SettingsFile(std::string path) : path_(std::move(path)) {}

    std::string where() const override { return path_; }
    Read read(std::string& text, std::string& error) override;
    // Creates the file's folder (mode 0700) when it is missing.
    bool write(const std::string& text, std::string& error) override;

    // Tests: runs between the flushed temporary file and the rename (a test kills the writer
    // there).
    void setBeforeRename(std::function<void()> hook) { beforeRename_ = std::move(hook); }

private:
    std::string path_;
    std::function<void()> beforeRename_;
};

// The headless harness's store without --settings: every run starts from the compiled-in
// values, whatever the machine's user chose, so a script means the same everywhere; within the
// run the settings survive a relaunch (`start`), as they would a restart.
class SettingsMemory : public SettingsStore {
public:
    std::string where() const override { return "this run's memory"; }
    Read read(std::string& text, std::string&) override {
        if (!kept_)
            return Read::Missing;
        text = text_;
        return Read::Found;
    }
    bool write(const std::string& text, std::string&) override {
        text_ = text;
        kept_ = true;
        return true;
    }

private:
    std::string text_;
    bool kept_ = false;
};

// The user's settings file: $XDG_CONFIG_HOME/earclinic/settings.txt when that variable holds
// an absolute path, else $HOME/.config/earclinic/settings.txt; "" when neither is set.
std::string userSettingsPath();

} // namespace earclinic::host
