// Stand-in for the window host in a build without the desktop backend.
#include "app/window_host.h"

#include <cstdio>

namespace earclinic {

int runWindow(const WindowOptions& /*options*/) {
    std::fprintf(stderr, "earclinic: this build has no window; use --headless\n");
    return 2;
}

bool windowAvailable() {
    return false;
}

} // namespace earclinic
