// The engine log: printf-style lines sent to the observers.
//
// Game debug lines ("CHARACTER SELECTED %d") and engine warnings go through eng::log. Each call
// is one line; observers receive it through EngineObserver::logLine (the harness traces them).
// Lines also go to stderr when verbose output is on (off by default, so tests stay quiet).
//
//     eng::log("POSX*%f,POSY*%f", p.x, p.y);
#pragma once

namespace eng {

/// Formats and emits one log line (a trailing newline is dropped).
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
/// Echoes log lines to stderr when on.
void setLogVerbose(bool verbose);
bool isLogVerbose();

} // namespace eng
