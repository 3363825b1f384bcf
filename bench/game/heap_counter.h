#pragma once
// Heap use counted at operator new and delete: the binary that links heap_counter.cpp replaces
// the global allocation functions (every form, aligned and nothrow included) with ones that
// keep these figures, measured in usable bytes of each block as malloc reports them.
//
//     benchgame::heap::resetPeak();
//     playSomething();
//     std::size_t grew = benchgame::heap::peakBytes() - before.bytes;
//
// Only C++ allocations are counted; memory that C libraries take with malloc (an image decoder's
// scratch buffers) shows in the process's maximum resident size instead. One thread only.

#include <cstddef>

namespace benchgame::heap {

struct Figures {
    std::size_t bytes = 0;  // bytes in live blocks
    std::size_t blocks = 0; // live blocks
};

/// What is allocated now.
Figures live();
/// The highest live byte count since the last resetPeak() (or since the start).
std::size_t peakBytes();
/// Starts a new peak from what is live now.
void resetPeak();
/// Allocations made since the start.
std::size_t allocations();

} // namespace benchgame::heap
