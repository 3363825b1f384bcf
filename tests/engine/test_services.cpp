/*
 * Checks the engine's small services: the random generator, the paths by which log lines and
 * opened links reach director observers, and the notification centre. The random tests need no
 * engine and run without the fixture; the others go through the director that the fixture
 * provides. An EventLog registered as observer records both kinds of event in one list, marked
 * "log" or "url", so their relative order is checked as well.
 */
#include "engine_fixture.h"

#include "engine/host.h"
#include "engine/log.h"
#include "engine/notification.h"
#include "engine/random.h"

#include <set>

namespace {
class ServicesTest : public EngineTest {};
} // namespace

TEST(Random, SameSeedSameStreamAndKnownValues) {
    eng::Random a(42), b(42), c(43);
    std::vector<std::uint32_t> sa, sb, sc;
    for (int i = 0; i < 100; ++i) {
        sa.push_back(a.next());
        sb.push_back(b.next());
        sc.push_back(c.next());
    }
    EXPECT_EQ(sa, sb);
    EXPECT_NE(sa, sc);
    // Pinned values: a change of generator would silently change every recorded game.
    eng::Random pinned(1);
    EXPECT_EQ(pinned.next(), 971470767u);
    EXPECT_EQ(pinned.next(), 3556180720u);
    EXPECT_EQ(pinned.next(), 985130780u);
    // After 100 draws, reseeding must put the generator back at the start of the stream, as if
    // newly built with 42.
    a.reseed(42);
    EXPECT_EQ(a.next(), sa[0]);
}

TEST(Random, UniformAndBelowStayInRange) {
    eng::Random r(7);
    std::set<std::uint32_t> seen;
    for (int i = 0; i < 10000; ++i) {
        const float u = r.uniform();
        ASSERT_GE(u, 0.0f);
        ASSERT_LT(u, 1.0f);
        const std::uint32_t k = r.below(6);
        ASSERT_LT(k, 6u);
        seen.insert(k);
    }
    // Every value from 0 to 5 has turned up; the fixed seed makes this repeatable rather than a
    // matter of luck.
    EXPECT_EQ(seen.size(), 6u);
    // No number lies below 0, so an empty range is defined to give 0.
    EXPECT_EQ(r.below(0), 0u);
}

TEST_F(ServicesTest, LogLinesAndOpenedLinksReachTheObservers) {
    EventLog log;
    director().addObserver(&log);
    std::vector<std::string> opened;
    director().host().setUrlHandler([&](const std::string& u) { opened.push_back(u); });
    // The trailing newline is not part of the line observers get, as the expected text shows.
    eng::log("CHARACTER SELECTED %d\n", 3);
    director().host().openURL("market://search?q=pub:Brimble");
    const std::string longText(1500, 'x'); // past any fixed buffer
    eng::log("%s!", longText.c_str());
    // Ends delivery before the local EventLog goes out of scope; "unseen" must therefore be
    // missing from its lines.
    director().removeObserver(&log);
    eng::log("unseen");
    EXPECT_EQ(log.lines, (std::vector<std::string>{"log CHARACTER SELECTED 3",
                                                   "url market://search?q=pub:Brimble",
                                                   "log " + longText + "!"}));
    EXPECT_EQ(opened, director().host().openedURLs());
}

TEST_F(ServicesTest, HostKeepsOnlyTheLatestLinksButObserversSeeEvery) {
    EventLog log;
    director().addObserver(&log);
    for (std::size_t n = 0; n < eng::Host::kKeptURLs + 3; ++n)
        director().host().openURL("link " + std::to_string(n));
    director().removeObserver(&log);
    const std::vector<std::string>& kept = director().host().openedURLs();
    ASSERT_EQ(kept.size(), eng::Host::kKeptURLs);
    // Links 0 to kKeptURLs + 2 were opened, three more than fit, so the oldest three are gone and
    // link 3 leads.
    EXPECT_EQ(kept.front(), "link 3");
    EXPECT_EQ(kept.back(), "link " + std::to_string(eng::Host::kKeptURLs + 2));
    EXPECT_EQ(log.lines.size(), eng::Host::kKeptURLs + 3);
}

TEST_F(ServicesTest, NotificationsReachCurrentObserversInOrder) {
    eng::NotificationCenter& nc = director().notifications();
    std::vector<std::string> got;
    int a = 0, b = 0;
    nc.addObserver(&a, "event_come_to_foreground", [&](eng::Ref*) {
        got.push_back("a");
        // Removes b from every event, which is why "other" ends with no observers. The second post
        // makes this call again when b has nothing left to remove.
        nc.removeAllObservers(&b); // removed during the post: b is not called
    });
    nc.addObserver(&b, "event_come_to_foreground", [&](eng::Ref*) { got.push_back("b"); });
    nc.addObserver(&b, "other", [&](eng::Ref*) { got.push_back("other"); });
    nc.post("event_come_to_foreground", nullptr);
    nc.post("event_come_to_foreground", nullptr);
    EXPECT_EQ(got, (std::vector<std::string>{"a", "a"}));
    EXPECT_EQ(nc.observerCount("other"), 0u);
}
