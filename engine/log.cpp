#include "engine/log.h"

#include "engine/director.h"
#include "engine/observer.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

namespace eng {

namespace {
bool verbose = false;
} // namespace

void log(const char* format, ...) {
    if (format == nullptr)
        return;
    // Most lines fit the stack buffer; a longer one is formatted again at its full length.
    char small[512];
    va_list args;
    va_start(args, format);
    va_list again; // a longer line is formatted a second time, from a copy taken before the first
    va_copy(again, args);
    const int n = std::vsnprintf(small, sizeof small, format, args);
    std::string line;
    if (n > 0 && std::size_t(n) < sizeof small) {
        line.assign(small, std::size_t(n));
    } else if (n > 0) {
        std::vector<char> big(std::size_t(n) + 1);
        std::vsnprintf(big.data(), big.size(), format, again);
        line.assign(big.data(), std::size_t(n));
    }
    va_end(again);
    va_end(args);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    if (verbose)
        std::fprintf(stderr, "%s\n", line.c_str());
    if (Director::alive())
        Director::instance().notify([&](EngineObserver& o) { o.logLine(line); });
}

void setLogVerbose(bool on) {
    verbose = on;
}

bool isLogVerbose() {
    return verbose;
}

} // namespace eng
