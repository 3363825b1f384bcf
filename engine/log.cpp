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
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line;
    if (n > 0) {
        std::vector<char> buf(std::size_t(n) + 1);
        std::vsnprintf(buf.data(), buf.size(), format, args);
        line.assign(buf.data(), std::size_t(n));
    }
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
