// Stand-in for the desktop backend's screenshots in a build without a renderer: `shot` commands
// succeed and write nothing, so the same scripts run in every build.
#include "app/shots.h"

namespace earclinic {

bool writeShot(const std::string& /*path*/, std::string& /*error*/) {
    return true;
}

bool shotsAvailable() {
    return false;
}

} // namespace earclinic
