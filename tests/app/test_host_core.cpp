// The host core as every host's adapter runs it: the clock's pacing and the link policy, one
// table each, played through each host's own row of the hosts table.

#include "app/host/frame_clock.h"
#include "app/host/host_loop.h"
#include "app/host/hosts.h"
#include "app/host/links.h"
#include "app_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

using namespace earclinic::host;
using Kind = earclinic::host::Input::Kind;

namespace {

constexpr double kStep = FrameClock::kStep;
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Ticks at a moving clock: each gap is added to the time before the next tick.
struct ClockCase {
    const char* name;
    std::vector<double> gaps;
    std::vector<int> steps; // steps run at each tick
};

const ClockCase kClockCases[] = {
    {"steady", {kStep, kStep, kStep, kStep}, {1, 1, 1, 1}},
    {"a frame a little early or late", {kStep * 0.6, kStep * 0.6, kStep * 1.3}, {0, 1, 1}},
    {"slow: a 30 Hz display", {2 * kStep, 2 * kStep, 3 * kStep}, {2, 2, 3}},
    {"stalled: four steps, the rest dropped", {5.0, kStep, kStep}, {4, 1, 1}},
    {"more than four steps owed: the backlog goes", {5.5 * kStep, kStep * 0.6}, {4, 0}},
    {"negative: nothing, and no later frame held back", {kStep, -1.0, kStep, kStep}, {1, 0, 1, 1}},
    {"negative: the time owed stays owed", {kStep * 0.6, -1.0, kStep * 0.6}, {0, 0, 1}},
    {"huge: a clock jump is a stall", {1e12, kStep}, {4, 1}},
    {"a broken clock reading steps nothing", {kStep, kNaN, kStep}, {1, 0, 1}},
};

// How a host's adapter paces: the steps it runs at each tick of its clock. A NaN gap is one
// broken reading; the clock reads right again at the next tick.
std::vector<int> pace(Host host, const std::vector<double>& gaps) {
    ScriptPace script; // a script shown to a player: one harness frame each time it lets one
    HostLoop loop(profile(host));
    const auto tick = [&](double now) {
        int n = 0;
        if (host == Host::Harness) {
            while (script.frameDue(now)) {
                ++n;
            }
            return n;
        }
        const auto frames = eng::Director::instance().frameCount();
        n = loop.advance(now);
        EXPECT_EQ(eng::Director::instance().frameCount() - frames, static_cast<unsigned>(n));
        return n;
    };
    double now = 1000;
    EXPECT_EQ(tick(now), 0) << "the first tick only starts the clock";
    std::vector<int> steps;
    for (double gap : gaps) {
        steps.push_back(tick(std::isnan(gap) ? gap : (now += gap)));
    }
    return steps;
}

class HostCore : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        earclinic::rendererInit(768, 1024);
    }
};

TEST_F(HostCore, EveryHostPacesRealTimeIntoTheSameFixedSteps) {
    for (Host host : kHosts) {
        for (const ClockCase& c : kClockCases) {
            EXPECT_EQ(pace(host, c.gaps), c.steps) << profile(host).name << ": " << c.name;
        }
    }
}

// One input a step: a touch-down, a move and the lift take three steps even when a slow frame
// runs two at once; a background notice rides along without taking one. The recording says so.
TEST_F(HostCore, TheQueueHandsOverOneInputAStepAndRecordsIt) {
    for (Host host : {Host::Window, Host::Page}) {
        HostLoop loop(profile(host));
        const auto path = std::filesystem::temp_directory_path() / "host_core_record.txt";
        std::string error;
        ASSERT_TRUE(loop.recorder().open(path.string(), 3, error)) << error;
        loop.advance(0);
        loop.input().push({Kind::Down, 0, {100, 200}, {}});
        loop.input().push({Kind::Background, 0, {}, {}});
        loop.input().push({Kind::Up, 0, {100, 200}, {}});
        EXPECT_EQ(loop.advance(2 * kStep), 2);
        EXPECT_EQ(loop.input().size(), 0u) << profile(host).name;
        loop.input().push({Kind::Down, 0, {5, 6}, {}});
        EXPECT_EQ(loop.advance(4 * kStep), 2);
        loop.recorder().close();
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_NE(text.str().find("down 100 200\nbackground\nup 100 200\ndown 5 6\nframes 1\n"),
                  std::string::npos)
            << profile(host).name << ":\n"
            << text.str();
        std::filesystem::remove(path);
    }
}

// What each host does with each link: handed to its opener (true) or kept (and logged). The
// harness plays the phone's row; its opener is its trace.
struct LinkCase {
    std::string link;
    LinkKind kind;
    bool window, page, android, harness;
};

std::vector<LinkCase> linkCases() {
    const std::string longest = "https://example.org/" + std::string(kLongestLink - 20, 'a');
    return {
        {"https://example.org/more", LinkKind::Web, true, true, true, true},
        {"http://example.org", LinkKind::Web, true, true, true, true},
        {"HTTPS://EXAMPLE.ORG/", LinkKind::Web, true, true, true, true},
        {longest, LinkKind::Web, true, true, true, true},
        {"market://search?q=pub:Brimble", LinkKind::Store, false, true, true, true},
        {"admobca-app-pub-0000000000000000/0000000000", LinkKind::AdRequest, false, false, true,
         true},
        {"javascript:alert(1)", LinkKind::Refused, false, false, false, false},
        {"JavaScript://%0aalert(1)", LinkKind::Refused, false, false, false, false},
        {"file:///etc/passwd", LinkKind::Refused, false, false, false, false},
        {"intent://scan/#Intent;scheme=zxing;package=com.example;end", LinkKind::Refused, false,
         false, false, false},
        {"data:text/html,<script>", LinkKind::Refused, false, false, false, false},
        {"admob:javascript:alert(1)", LinkKind::Refused, false, false, false, false},
        {"", LinkKind::Refused, false, false, false, false},
        {"https://", LinkKind::Refused, false, false, false, false},
        {longest + "a", LinkKind::Refused, false, false, false, false},
        {"https://example.org/a b", LinkKind::Refused, false, false, false, false},
        {"https://example.org/\n--new-window", LinkKind::Refused, false, false, false, false},
        {std::string("https://example.org/\0x", 21), LinkKind::Refused, false, false, false, false},
    };
}

bool expectedFor(const LinkCase& c, Host host) {
    switch (host) {
    case Host::Window:
        return c.window;
    case Host::Page:
        return c.page;
    case Host::Android:
        return c.android;
    case Host::Harness:
        break;
    }
    return c.harness;
}

TEST_F(HostCore, EveryHostFollowsTheOneLinkPolicy) {
    for (const LinkCase& c : linkCases()) {
        EXPECT_EQ(linkKind(c.link), c.kind) << c.link.substr(0, 60);
        for (Host host : kHosts) {
            std::vector<std::string> opened;
            LinkPolicy links(profile(host), [&](const std::string& l) { opened.push_back(l); });
            links.setGate({}); // the table alone; the gate has its own tests (tests/scenes)
            links.install();
            trace.lines.clear();
            director().host().openURL(c.link);
            const bool out = expectedFor(c, host);
            EXPECT_EQ(opened, out ? std::vector<std::string>{c.link} : std::vector<std::string>{})
                << profile(host).name << ": " << c.link.substr(0, 60);
            EXPECT_EQ(links.letsOut(c.link), out);
            // Every link is logged, and never as more than a line's worth of printable text;
            // the harness's trace records the links that open instead.
            const std::size_t lines = profile(host).logsLinks ? 1u : 0u;
            ASSERT_EQ(trace.lines.size(), lines) << c.link.substr(0, 60);
            if (lines > 0) {
                EXPECT_LT(trace.lines[0].size(), 300u);
                EXPECT_EQ(trace.lines[0].find_first_of(std::string("\n\0", 2)), std::string::npos);
            }
        }
    }
}

// The page opens a store link as the store's web page; only its query crosses, encoded again.
TEST(StoreWebPage, TheStoresAppLinksAsItsWebPages) {
    const struct {
        const char* link;
        const char* page;
    } cases[] = {
        {"market://search?q=pub:Brimble",
         "https://play.google.com/store/search?q=pub%3ABrimble&c=apps"},
        {"market://search?q=ear+doctor%21&c=apps",
         "https://play.google.com/store/search?q=ear%20doctor%21&c=apps"},
        {"market://details?id=com.brimble.ear",
         "https://play.google.com/store/apps/details?id=com.brimble.ear"},
        {"market://search?q=%22%3E%3Cscript%3E",
         "https://play.google.com/store/search?q=%22%3E%3Cscript%3E&c=apps"},
        {"market://search?q=", ""},
        {"market://dev?id=1", ""},
        {"https://example.org/?q=x", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(storeWebPage(c.link), c.page) << c.link;
    }
}

// The seam of an adult check: what leaves the game waits for the gate, the ad request does not.
TEST_F(HostCore, LinksThatLeaveTheGamePassTheGateFirst) {
    std::vector<std::string> opened;
    std::function<void()> pending;
    LinkPolicy links(profile(Host::Android), [&](const std::string& l) { opened.push_back(l); });
    links.setGate([&](const std::string&, LinkKind kind, std::function<void()> open) {
        EXPECT_TRUE(leavesGame(kind));
        pending = std::move(open);
    });
    links.install();
    director().host().openURL("market://search?q=pub:Brimble");
    EXPECT_TRUE(opened.empty());
    ASSERT_TRUE(pending);
    pending();
    EXPECT_EQ(opened, std::vector<std::string>{"market://search?q=pub:Brimble"});
    director().host().openURL("admobca-app-pub-0000000000000000/0000000000");
    EXPECT_EQ(opened.size(), 2u);
    director().host().openURL("javascript:alert(1)");
    EXPECT_EQ(opened.size(), 2u);
}

} // namespace
