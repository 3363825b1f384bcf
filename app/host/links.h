#pragma once
// The one link policy: what every host does with a link the game asks it to open.
//
// The game hands its host two kinds of text (engine/host.h): the title's store search
// ("market://search?q=pub:Brimble") and the ear-machine scan's ad request ("admob" and the ad
// unit, which is not a URL). Whatever else arrives is treated as hostile: a link that a host
// would pass to a browser, a store app or an Android intent must never run script, read a
// local file or start another app. So every text is sorted into one LinkKind, and each host's
// row of the hosts table (app/host/hosts.h) says which kinds it hands to its platform's opener;
// the rest are logged and go no further. docs/hosts.md tables every case.
//
//     LinkPolicy links(profile(Host::Window), &openInBrowser);
//     links.setGate(testGate);   // optional, before install(): tests
//     links.install();           // the director's link handler from now on
//
// The gate is the adult check: a link that leaves the game (leavesGame()) is handed to it with
// the opening to run once the check has passed, on every host, also where the host's row then
// keeps the link (a store link in the window): the gate is part of the game, and a recording
// replays to the same game on every host. Every policy starts with the one gate of every host,
// adultGate(): the parental gate (scenes/ParentalGate.h), or none in a build that turns it off
// (EARCLINIC_PARENTAL_GATE=OFF), where a leaving link opens at once. The ad request opens
// nothing by itself and is not gated.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace earclinic::host {

struct HostProfile;

enum class LinkKind {
    Web,       // http:// or https://, printable, at most kLongestLink bytes
    Store,     // market:// (the store app's search), the same way
    AdRequest, // "admob" and the ad unit
    Refused,   // anything else: javascript:, file:, intent:, data:, empty, too long, spaces...
};
inline constexpr int kLinkKinds = 4;

/// Longer texts are refused: no link the game makes comes near it, and a browser or an intent
/// is not the place to find out what a megabyte of link does.
inline constexpr std::size_t kLongestLink = 2048;

/// The kind of `link`. Schemes are matched without regard to case; any byte at or below a
/// space, or DEL, refuses the link (it could end an argument or hide what follows).
LinkKind linkKind(std::string_view link);
/// "web", "store", "ad request", "refused".
const char* linkKindName(LinkKind kind);
/// The store's web page for a store link, which a browser can open: the same search
/// ("market://search?q=X") or the same app ("market://details?id=X"); "" for any other. The
/// query is decoded and encoded again, so nothing in it reaches past the query.
std::string storeWebPage(std::string_view storeLink);
/// Whether opening a link of this kind takes the player out of the game.
inline bool leavesGame(LinkKind kind) {
    return kind == LinkKind::Web || kind == LinkKind::Store;
}

class LinkPolicy {
public:
    /// Opens a link on the platform (a browser tab, SDL's opener, the Java host).
    using Opener = std::function<void(const std::string& link)>;
    /// Decides about a link that leaves the game: calls `open` (now or later) to let it out, or
    /// drops it. Called on the game's thread.
    using Gate =
        std::function<void(const std::string& link, LinkKind kind, std::function<void()> open)>;

    /// `host` must outlive the policy (the hosts table's rows do). The gate is adultGate().
    LinkPolicy(const HostProfile& host, Opener opener);

    /// Whether this host hands `link` to its opener (after the gate, for links that leave).
    bool letsOut(std::string_view link) const;
    /// One link the game asked to open: a leaving one goes to the gate first; then it is logged
    /// (on hosts that log links) and handed on when the host lets it out.
    void handle(const std::string& link) const;
    /// The check a leaving link passes first, in place of adultGate() (empty: none).
    void setGate(Gate gate) { gate_ = std::move(gate); }
    /// Makes a copy of this policy the director's link handler.
    void install() const;

private:
    const HostProfile* host_;
    Opener opener_;
    Gate gate_;
};

/// The adult check every host's links pass before they leave the game: the parental gate over
/// the running scene, or empty in a build without it. Once for the window, the page, the
/// Android host and the harness.
LinkPolicy::Gate adultGate();

} // namespace earclinic::host
