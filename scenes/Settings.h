#pragma once
// Settings: what a parent chooses in the parents' corner, kept between runs.
//
// Three values: sound on or off (the title's and the frame's switch, Sound_Flag), a music
// factor that multiplies every scene's own music volume (eng::Audio::setMusicFactor), and the
// one-finger alternatives to the two pinches (the scan's ear, the dress-up's tattoo size).
// The host keeps them as a small text in a SettingsStore of its own (a file on the desktop,
// the page's local storage, Android's SharedPreferences); this unit alone reads and writes
// that text, so every host keeps the same format:
//
//     # Ear Clinic settings: written by the game, read at every start
//     earclinic settings	1
//     sound	off
//     music	0.50
//     one finger	on
//     end
//
// One record a line, fields between tabs (engine/table_lines.h). The first record names the
// format and its version; the last is `end`, so a text cut short is told from a whole one.
// Every key comes once, in any order.
//
// Start-up calls load(): with no store, or a store that holds nothing yet, every value is the
// compiled-in one (sound on, music as each scene sets it, two-finger pinches only). A text that
// is corrupt, cut short, too long or unreadable is reported once in the log, naming the store
// and what was wrong, and the defaults are used; the next change writes a whole text over it.
// A change (sound switched, the corner's controls) is applied at once and written through
// save(); a store that cannot be written is reported, and play goes on.
//
//     Settings::setStore(std::make_unique<MyStore>());   // the host, before start-up
//     Settings::load();                                   // Application's start-up
//     Settings::setOneFinger(true);                       // the corner: applied and saved

#include <cstddef>
#include <memory>
#include <string>

// The values, as the text holds them.
struct GameSettings {
    bool soundOff = false;    // Sound_Flag at start-up
    float musicFactor = 1.0f; // times each scene's own music volume, 0..1
    bool oneFinger = false;   // taps stand in for the scan's pinch, buttons for the tattoo's

    bool operator==(const GameSettings& o) const {
        return soundOff == o.soundOff && musicFactor == o.musicFactor && oneFinger == o.oneFinger;
    }
};

// Where a host keeps the settings text between runs.
class SettingsStore {
public:
    enum class Read { Found, Missing, Failed };

    virtual ~SettingsStore() = default;
    // How messages name the place: a file's path, "the page's local storage".
    virtual std::string where() const = 0;
    // The text kept (at most Settings::kLargestText bytes are asked for). Missing when nothing
    // was ever kept; Failed with `error` set when something is there that cannot be read.
    virtual Read read(std::string& text, std::string& error) = 0;
    // Replaces the text kept, whole: a reader afterwards, even after the process was killed
    // half-way, finds the old text or the new one. False with `error` set when it failed.
    virtual bool write(const std::string& text, std::string& error) = 0;
};

class Settings {
public:
    Settings() = delete;

    static constexpr int kVersion = 1;
    // A longer text is no settings text of ours: refused before it is parsed.
    static constexpr std::size_t kLargestText = 4096;
    // The music factors the corner offers, quietest first (silence is the sound switch's).
    static constexpr int kMusicStepCount = 4;
    static constexpr float kMusicSteps[kMusicStepCount] = {0.25f, 0.5f, 0.75f, 1.0f};

    // --- the text ------------------------------------------------------------------------
    static std::string format(const GameSettings& values);
    // The values of `text`; false with `error` ("line 3: ...") when it is not a whole settings
    // text of this version.
    static bool parse(const std::string& text, GameSettings& values, std::string& error);

    // --- the store -----------------------------------------------------------------------
    // The host's store (null: nothing is read or written, as in the headless harness).
    static void setStore(std::unique_ptr<SettingsStore> store);
    static SettingsStore* store();

    // --- the game's values ---------------------------------------------------------------
    // Reads the store and applies what it holds: Sound_Flag, the music factor. Defaults when
    // there is nothing, or nothing usable (reported once). Returns the values in force.
    static const GameSettings& load();
    // The values in force (soundOff as Sound_Flag is now).
    static GameSettings current();
    static float musicFactor();
    static bool oneFinger();
    // Each applies the value at once and saves.
    static void setMusicFactor(float factor);
    static void setOneFinger(bool on);
    // Writes the values in force to the store; call after switching Sound_Flag.
    static void save();
    // Back to the compiled-in values (the store is kept): closeApplication.
    static void reset();
};
