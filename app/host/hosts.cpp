#include "app/host/hosts.h"

namespace earclinic::host {

namespace {

// Columns of letsOut: web, store, ad request, refused.
constexpr HostProfile kProfiles[] = {
    // The desktop has no store app and shows no ads: only web links reach its browser.
    {Host::Window, "the window", true, {true, false, false, false}, true},
    // The page opens a store link as the store's web page (storeWebPage).
    {Host::Page, "the page", true, {true, true, false, false}, true},
    // The Java host opens the store app, and takes the ad request to its ad SDK (or drops it).
    {Host::Android, "the Android host", false, {true, true, true, false}, true},
    // A scripted run plays the phone's row, gate and all, but its opener is the trace: nothing
    // leaves the process.
    {Host::Harness, "the harness", false, {true, true, true, false}, false},
};

} // namespace

const HostProfile& profile(Host host) {
    for (const HostProfile& p : kProfiles) {
        if (p.host == host) {
            return p;
        }
    }
    return kProfiles[0]; // every Host has its row; this is not reached
}

} // namespace earclinic::host
