#pragma once
// The hosts the game runs in, and what each does its own way, as one table.
//
// Everything else a host does is the host core's (app/host/): the clock, the input queue and
// recorder, the frame's drawing and texture collection, the link policy. An adapter holds only
// its platform's part (SDL events, emscripten callbacks, JNI entries, scripts) and its row here.
//
//     HostLoop loop(profile(Host::Page));
//     LinkPolicy(profile(Host::Page), openInNewTab).install();

#include "app/host/links.h"

namespace earclinic::host {

enum class Host { Window, Page, Android, Harness };
inline constexpr Host kHosts[] = {Host::Window, Host::Page, Host::Android, Host::Harness};

struct HostProfile {
    Host host;
    const char* name; // as log lines name it
    // The player's touches and keys wait in the input queue for their step, one input a step,
    // and can be recorded as a script that replays. Otherwise the platform's entry points hand
    // them to the game as they come (Android: every pointer of a motion event in one set).
    bool queuesInput;
    // By LinkKind: the kinds this host hands to its platform's opener.
    bool letsOut[kLinkKinds];
    // Each link is logged, opened or not. The harness's trace records every link that opens
    // (url) and its gate's course, so a log line would only say it twice.
    bool logsLinks;
};

/// The row of `host`.
const HostProfile& profile(Host host);

} // namespace earclinic::host
