// The parents' settings: the text format, start-up with a store that holds nothing, something
// good or something broken, and the file store's reads and its atomic write.
#include "scenes/Settings.h"

#include "app/host/settings_stores.h"
#include "app_fixture.h"
#include "scenes/Globals.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// All three values differ from the defaults of sound on, full music volume and one finger off, so
// a test that reads this text can tell kept settings from untouched ones.
const std::string kGood = "earclinic settings\t1\nsound\toff\nmusic\t0.50\none finger\ton\nend\n";

// Binary mode keeps line endings as they are on disk. A file that cannot be opened gives an empty
// string, not an error.
std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so it is flushed and closed at the end of the statement and the file
// can be read as soon as this returns. Old content is cut off first.
void spit(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A folder of its own for each test, removed afterwards.
class SettingsFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep test programs that run side by side out of each
        // other's folders.
        folder_ = fs::temp_directory_path() /
                  ("earclinic_settings_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A crashed run may have left a folder under the same process id, and its files would
        // upset the tests that count directory entries.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    // Runs after a failed ASSERT as well, so a test that stops early still leaves no folder
    // behind.
    void TearDown() override { fs::remove_all(folder_); }
    fs::path folder_;
};

} // namespace

TEST(SettingsText, FormatReadsBackAndTakesAnyOrderCommentsAndCrlf) {
    for (const GameSettings values :
         {GameSettings{}, GameSettings{true, 0.25f, true}, GameSettings{false, 0.75f, false}}) {
        // The music volume here differs from that of each value tried, and the two flags from
        // those of two of them, so a field that parse left alone would show up in the comparison.
        GameSettings read{true, 0.5f, true};
        std::string error;
        ASSERT_TRUE(Settings::parse(Settings::format(values), read, error)) << error;
        // The volumes 0.25, 0.75 and 1 are exact both as short decimals and as floats, so plain
        // equality is enough after the trip through text.
        EXPECT_EQ(read, values);
    }
    GameSettings read;
    std::string error;
    // The keys come in the reverse of the order in kGood, the comment stands before the heading,
    // and the volume is a bare 1 without decimals.
    ASSERT_TRUE(Settings::parse("# kept by hand\r\nearclinic settings\t1\r\n\r\none finger\ton\r\n"
                                "music\t1\r\nsound\ton\r\nend\r\n",
                                read, error))
        << error;
    // The first field is true when the sound is off, so "sound on" reads back as false.
    EXPECT_EQ(read, (GameSettings{false, 1.0f, true}));
}

TEST(SettingsText, BrokenTextsAreRefusedNamingTheLine) {
    const std::string head = "earclinic settings\t1\n";
    const std::string body = "sound\ton\nmusic\t0.50\none finger\toff\n";
    struct Case {
        std::string text;
        std::string error;
    };
    // A text cut at a line boundary holds only good lines, so the missing "end" is what gives it
    // away. The last case is a complete text with 4096 '#' characters after it: its length alone
    // puts it over the limit, whatever the tail would mean as a comment.
    const Case cases[] = {
        {"", "empty"},
        {"# only a comment\n", "empty"},
        {"sound\ton\n", "line 1: not a settings text"},
        {"earclinic settings\t2\n" + body + "end\n",
         "line 1: version 2, this game reads version 1"},
        {head + body, "cut short (no 'end' line)"},
        {head + "sound\ton\nmus", "line 3: expected a key and a value between tabs"},
        {head + "sound\ton\nmus\t1\n", "line 3: unknown key 'mus'"},
        {head + "sound\ton\nmusic\t0.50\nend\n", "no 'one finger' line"},
        {head + body + "sound\toff\nend\n", "line 5: 'sound' given twice"},
        {head + body + "end\nsound\ton\n", "line 6: more after the end"},
        {head + "sound\tyes\n", "line 2: 'sound' cannot be 'yes' (on or off)"},
        {head + "sound\t\n", "line 2: 'sound' cannot be ''"},
        {head + "sound\ton\textra\n", "line 2: expected a key and a value between tabs"},
        {head + "music\t1.5\n", "line 2: 'music' cannot be '1.5' (a number 0..1)"},
        {head + "music\t-0.5\n", "cannot be '-0.5'"},
        {head + "music\t.5\n", "cannot be '.5'"},
        {head + "music\t0.5x\n", "cannot be '0.5x'"},
        {head + "music\t1e-1\n", "cannot be '1e-1'"},
        {head + body + "end\n" + std::string(Settings::kLargestText, '#'),
         "more than a settings text's 4096"},
    };
    for (const Case& c : cases) {
        // Shortened because the oversized case would otherwise put more than 4096 characters into
        // every failure message.
        SCOPED_TRACE(c.text.substr(0, 80));
        // None of the three values is a default, so both a partly applied text and a reset to the
        // defaults would be noticed below.
        GameSettings values{true, 0.25f, true};
        std::string error;
        EXPECT_FALSE(Settings::parse(c.text, values, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_EQ(values, (GameSettings{true, 0.25f, true})) << "a refused text changes nothing";
    }
}

namespace {

// A store that holds what a test puts in it, and counts the writes.
struct TestStore : SettingsStore {
    // Missing is the answer unless a test changes it, so the fixture begins like a first start
    // with nothing kept.
    SettingsStore::Read answer = Read::Missing;
    std::string text, error = "permission denied";
    std::vector<std::string> written;
    std::string where() const override { return "the test's store"; }
    // The text is handed over whatever the answer is, but the error is set only for Failed.
    Read read(std::string& t, std::string& e) override {
        t = text;
        if (answer == Read::Failed)
            e = error;
        return answer;
    }
    // The text is only recorded. It does not become what read() returns, so a test sets `text` and
    // `answer` itself for the next start.
    bool write(const std::string& t, std::string&) override {
        written.push_back(t);
        return true;
    }
};

class SettingsStartUp : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        auto owned = std::make_unique<TestStore>();
        // The plain pointer is taken before the move because Settings owns the store from then on.
        // It lets a test choose the answer before it calls rendererInit and look at the writes
        // later.
        store = owned.get();
        Settings::setStore(std::move(owned));
    }
    void TearDown() override {
        // Takes the test's store out of Settings before the base fixture closes down; `store` must
        // not be used after this.
        Settings::setStore(nullptr);
        AppTest::TearDown();
    }
    std::vector<std::string> logLines() const {
        std::vector<std::string> out;
        // rfind with position 0 matches only at the start of the line, so this is a prefix test.
        for (const std::string& line : trace.lines)
            if (line.rfind("log settings:", 0) == 0)
                out.push_back(line);
        return out;
    }
    TestStore* store = nullptr;
};

} // namespace

TEST_F(SettingsStartUp, NothingKeptIsTheCompiledInGameExactly) {
    earclinic::rendererInit(768, 1024);
    EXPECT_FALSE(Sound_Flag);
    EXPECT_FALSE(Settings::oneFinger());
    // The whole trace is compared, so one extra line fails the test. That includes a "log
    // settings:" line: a store with nothing in it is no fault and is not reported.
    const std::vector<std::string> expected = {"volume 1.00 1.00", "volume 0.70 1.00",
                                               "music BG.m4a loop", "scene TestTitle"};
    EXPECT_EQ(trace.lines, expected);
    EXPECT_TRUE(store->written.empty()) << "reading writes nothing";
}

TEST_F(SettingsStartUp, KeptSettingsStartTheGameSilentQuieterAndWithOneFinger) {
    store->answer = SettingsStore::Read::Found;
    store->text = kGood;
    earclinic::rendererInit(768, 1024);
    // Sound_Flag is true when the game is silent, matching "sound off" in the kept text.
    EXPECT_TRUE(Sound_Flag);
    EXPECT_TRUE(Settings::oneFinger());
    // Silence wins over the kept volume: the music is at 0 here, not at 0.5.
    EXPECT_FLOAT_EQ(director().audio().musicVolume(), 0);
    // Sound on again (a frame's switch): the scene's own 1.0, heard at half.
    Sound_Flag = false;
    director().audio().setMusicVolume(1.0f);
    EXPECT_FLOAT_EQ(director().audio().musicVolume(), 0.5f);
    EXPECT_TRUE(logLines().empty());
}

TEST_F(SettingsStartUp, BrokenOrUnreadableStoreIsToldOnceAndTheNextChangeWritesItWhole) {
    struct Case {
        SettingsStore::Read answer;
        std::string text;
        std::string told;
    };
    // The first text breaks off after a valid "sound off" line, which must not take effect on its
    // own; Sound_Flag is expected to be false below.
    const Case cases[] = {
        {SettingsStore::Read::Found, "earclinic settings\t1\nsound\toff\n", "cut short"},
        {SettingsStore::Read::Found, "\x89PNG\r\n\x1a\n", "line 1: not a settings text"},
        {SettingsStore::Read::Failed, "", "permission denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.told);
        // Each round is a start-up of its own within one fixture, so the application is closed
        // first and rendererInit then consults the store again.
        earclinic::closeApplication();
        earclinic::setTitleSceneFactory(&TestTitle::scene);
        // Removing before adding keeps the trace registered once. A second registration could
        // record the same log line twice and spoil the count.
        director().removeObserver(&trace);
        director().addObserver(&trace);
        trace.lines.clear();
        store->answer = c.answer;
        store->text = c.text;
        // The previous round ended with a write, which would otherwise be counted in this one.
        store->written.clear();
        earclinic::rendererInit(768, 1024);
        const std::vector<std::string> told = logLines();
        ASSERT_EQ(told.size(), 1u);
        EXPECT_NE(told[0].find("the test's store: " + c.told), std::string::npos) << told[0];
        EXPECT_NE(told[0].find("the defaults are used"), std::string::npos);
        EXPECT_FALSE(Sound_Flag);
        // The scene's own 0.70 times the default setting of 1.0.
        EXPECT_FLOAT_EQ(director().audio().musicVolume(), 0.7f);
        director().step(1.0f / 60);
        EXPECT_EQ(logLines().size(), 1u) << "told once";

        // A single change writes at once, and writes all the settings. The result is the defaults
        // plus one finger, with nothing carried over from the broken text.
        Settings::setOneFinger(true);
        ASSERT_EQ(store->written.size(), 1u);
        GameSettings values;
        std::string error;
        EXPECT_TRUE(Settings::parse(store->written[0], values, error)) << error;
        EXPECT_EQ(values, (GameSettings{false, 1.0f, true}));
    }
}

TEST_F(SettingsFolder, FileReadsWhatIsThereAndSaysWhatIsWrongWithTheRest) {
    const fs::path file = folder_ / "settings.txt";
    earclinic::host::SettingsFile store(file.string());
    std::string text, error;
    // Missing is kept apart from Failed because start-up passes over the first in silence and logs
    // the second.
    EXPECT_EQ(store.read(text, error), SettingsStore::Read::Missing);

    spit(file, kGood);
    EXPECT_EQ(store.read(text, error), SettingsStore::Read::Found);
    EXPECT_EQ(text, kGood);

    struct Case {
        const char* what;
        std::string error;
    };
    const Case cases[] = {
        {"oversized", "larger than a settings file's 4096 bytes"},
        {"folder", "not a regular file"},
        {"pipe", "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous round may have left a folder or a pipe at this path, so remove_all is used
        // before the next thing is made there.
        fs::remove_all(file);
        if (std::string(c.what) == "oversized")
            spit(file, std::string(1 << 20, 'x'));
        else if (std::string(c.what) == "folder")
            fs::create_directory(file);
        else
            ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); // would block a plain open and read
        // The folder and the pipe share one message, so a stale error from the round before could
        // pass for a fresh one.
        error.clear();
        EXPECT_EQ(store.read(text, error), SettingsStore::Read::Failed);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        // Nothing is put in the place of what is not a file.
        if (std::string(c.what) != "oversized") {
            // A rename would happily replace a pipe, so write has to look at what is there and
            // refuse.
            EXPECT_FALSE(store.write(kGood, error));
            EXPECT_FALSE(fs::is_regular_file(file));
        }
    }
}

TEST_F(SettingsFolder, WriteMakesTheFolderAndReplacesTheFileWhole) {
    // SetUp makes only the outer folder; "earclinic" does not exist until the first write creates
    // it.
    const fs::path file = folder_ / "earclinic" / "settings.txt";
    earclinic::host::SettingsFile store(file.string());
    std::string error;
    ASSERT_TRUE(store.write(kGood, error)) << error;
    EXPECT_EQ(slurp(file), kGood);
    // The mask leaves just the permission bits for owner, group and others. Only the owner may
    // enter the new folder.
    EXPECT_EQ(fs::status(file.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
    const std::string next = Settings::format(GameSettings{});
    ASSERT_TRUE(store.write(next, error)) << error;
    EXPECT_EQ(slurp(file), next);
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()),
              1)
        << "no temporary file left behind";
}

TEST_F(SettingsFolder, AWriterKilledBeforeItsRenameLeavesTheOldFileWhole) {
    const fs::path file = folder_ / "settings.txt";
    spit(file, kGood);
    const std::string next = Settings::format(GameSettings{});
    // The block runs in a child process. SIGKILL cannot be caught, so neither destructors nor
    // TearDown run there, and the folder stays as the kill left it for the parent to examine.
    EXPECT_EXIT(
        {
            earclinic::host::SettingsFile dying(file.string());
            // Killed with the new text written and flushed, before it takes the file's place.
            dying.setBeforeRename([] { std::raise(SIGKILL); });
            std::string error;
            dying.write(next, error);
            std::exit(0); // not reached
        },
        ::testing::KilledBySignal(SIGKILL), "");
    earclinic::host::SettingsFile store(file.string());
    std::string text, error;
    ASSERT_EQ(store.read(text, error), SettingsStore::Read::Found);
    EXPECT_EQ(text, kGood) << "the old file, whole";
    // The killed writer's temporary file is there, and in nobody's way.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 2);
    // A leftover temporary file must not block later writes, so the same text is written again,
    // this time to the end.
    ASSERT_TRUE(store.write(next, error)) << error;
    ASSERT_EQ(store.read(text, error), SettingsStore::Read::Found);
    EXPECT_EQ(text, next);
}

TEST(SettingsPath, TheUsersConfigFolder) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* path;
    };
    // A null entry means the variable is unset. With neither variable to go by, the path is empty.
    const Case cases[] = {
        {"/x/config", "/home/a", "/x/config/earclinic/settings.txt"},
        {"relative", "/home/a", "/home/a/.config/earclinic/settings.txt"}, // a relative one
        {nullptr, "/home/a", "/home/a/.config/earclinic/settings.txt"},    // is ignored
        {nullptr, nullptr, ""},
    };
    const char* savedXdg = std::getenv("XDG_CONFIG_HOME");
    const char* savedHome = std::getenv("HOME");
    // Copied because setenv and unsetenv may invalidate the pointers from getenv. After the loop
    // those pointers are only compared with null.
    const std::string xdg = savedXdg ? savedXdg : "", home = savedHome ? savedHome : "";
    for (const Case& c : cases) {
        c.xdg ? ::setenv("XDG_CONFIG_HOME", c.xdg, 1) : ::unsetenv("XDG_CONFIG_HOME");
        c.home ? ::setenv("HOME", c.home, 1) : ::unsetenv("HOME");
        EXPECT_EQ(earclinic::host::userSettingsPath(), c.path);
    }
    // A variable that was unset at the start is unset again, not left as an empty string, so later
    // tests see the same environment.
    savedXdg ? ::setenv("XDG_CONFIG_HOME", xdg.c_str(), 1) : ::unsetenv("XDG_CONFIG_HOME");
    savedHome ? ::setenv("HOME", home.c_str(), 1) : ::unsetenv("HOME");
}
