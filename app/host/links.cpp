#include "app/host/links.h"

#include "app/host/hosts.h"
#include "engine/director.h"
#include "engine/log.h"
#include "scenes/ParentalGate.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace earclinic::host {

namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char p, char t) {
               return std::tolower(static_cast<unsigned char>(t)) == p;
           });
}

// What a log line shows of a link: its start, with unprintable bytes as '?', so that a hostile
// text can neither flood the log nor forge a line of it.
std::string shown(std::string_view link) {
    constexpr std::size_t kShown = 160;
    std::string out(link.substr(0, kShown));
    for (char& c : out) {
        const auto u = static_cast<unsigned char>(c);
        if (u < ' ' || u >= 0x7f) {
            c = '?';
        }
    }
    if (link.size() > kShown) {
        out += "... (" + std::to_string(link.size()) + " bytes)";
    }
    return out;
}

int column(LinkKind kind) {
    return static_cast<int>(kind);
}

} // namespace

LinkKind linkKind(std::string_view link) {
    const bool clean =
        !link.empty() && link.size() <= kLongestLink &&
        std::none_of(link.begin(), link.end(), [](char c) {
            return static_cast<unsigned char>(c) <= ' ' || static_cast<unsigned char>(c) == 0x7f;
        });
    if (!clean) {
        return LinkKind::Refused;
    }
    // A scheme alone opens nothing anywhere.
    for (std::string_view web : {"http://", "https://"}) {
        if (startsWithNoCase(link, web) && link.size() > web.size()) {
            return LinkKind::Web;
        }
    }
    if (startsWithNoCase(link, "market://") && link.size() > 9) {
        return LinkKind::Store;
    }
    // The scan's request names its unit right after the word, with no scheme of its own.
    if (link.rfind("admob", 0) == 0 && link.find(':') == std::string_view::npos) {
        return LinkKind::AdRequest;
    }
    return LinkKind::Refused;
}

std::string storeWebPage(std::string_view link) {
    struct Route {
        std::string_view market, web, after;
    };
    static constexpr Route kRoutes[] = {
        {"market://search?q=", "https://play.google.com/store/search?q=", "&c=apps"},
        {"market://details?id=", "https://play.google.com/store/apps/details?id=", ""},
    };
    for (const Route& r : kRoutes) {
        if (link.substr(0, r.market.size()) != r.market) {
            continue;
        }
        const std::string_view value =
            link.substr(r.market.size()).substr(0, link.substr(r.market.size()).find('&'));
        std::string decoded;
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (value[i] == '%' && i + 2 < value.size() &&
                std::isxdigit(static_cast<unsigned char>(value[i + 1])) != 0 &&
                std::isxdigit(static_cast<unsigned char>(value[i + 2])) != 0) {
                decoded +=
                    static_cast<char>(std::stoi(std::string(value.substr(i + 1, 2)), nullptr, 16));
                i += 2;
            } else {
                decoded += value[i] == '+' ? ' ' : value[i];
            }
        }
        if (decoded.empty()) {
            return "";
        }
        std::string out(r.web);
        for (const char c : decoded) {
            const auto u = static_cast<unsigned char>(c);
            if (std::isalnum(u) != 0 || c == '-' || c == '_' || c == '.' || c == '~') {
                out += c;
            } else {
                char hex[4];
                std::snprintf(hex, sizeof hex, "%%%02X", u);
                out += hex;
            }
        }
        return out.append(r.after);
    }
    return "";
}

const char* linkKindName(LinkKind kind) {
    switch (kind) {
    case LinkKind::Web:
        return "web link";
    case LinkKind::Store:
        return "store link";
    case LinkKind::AdRequest:
        return "ad request";
    case LinkKind::Refused:
        break;
    }
    return "refused link";
}

LinkPolicy::Gate adultGate() {
#if EARCLINIC_PARENTAL_GATE
    return [](const std::string&, LinkKind kind, std::function<void()> open) {
        ParentalGate::ask(std::move(open), linkKindName(kind));
    };
#else
    return {};
#endif
}

LinkPolicy::LinkPolicy(const HostProfile& host, Opener opener)
    : host_(&host), opener_(std::move(opener)), gate_(adultGate()) {}

bool LinkPolicy::letsOut(std::string_view link) const {
    return host_->letsOut[column(linkKind(link))];
}

void LinkPolicy::handle(const std::string& link) const {
    const LinkKind kind = linkKind(link);
    // Decided when it goes: behind the gate, that is once the gate has passed it.
    auto go = [host = host_, opener = opener_, link, kind] {
        const bool out = host->letsOut[column(kind)] && opener;
        if (host->logsLinks) {
            eng::log(out ? "%s to %s: %s" : "%s not opened by %s: %s", linkKindName(kind),
                     host->name, shown(link).c_str());
        }
        if (out) {
            opener(link);
        }
    };
    // Every host shows the gate for a leaving link, also one its platform then keeps: the gate
    // is part of the game, so a window's recording replays headless to the same game.
    if (leavesGame(kind) && gate_) {
        gate_(link, kind, std::move(go));
        return;
    }
    go();
}

void LinkPolicy::install() const {
    eng::Director::instance().host().setUrlHandler(
        [policy = *this](const std::string& link) { policy.handle(link); });
}

} // namespace earclinic::host
