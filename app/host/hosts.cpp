#include "app/host/hosts.h"

namespace earclinic::host {

namespace {

// Columns of letsOut: web, store, ad request, refused.
constexpr HostProfile kProfiles[] = {
    // The desktop has no store app and shows no ads: only web links reach its browser.
    {Host::Window, "the window", true, {true, false, false, false}},
    // The page opens a store link as the store's web page (storeWebPage).
    {Host::Page, "the page", true, {true, true, false, false}},
    // The Java host opens the store app, and takes the ad request to its ad SDK (or drops it).
    {Host::Android, "the Android host", false, {true, true, true, false}},
    // Nothing leaves a scripted run: its trace records every link the game asked for.
    {Host::Harness, "the harness", false, {false, false, false, false}},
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
