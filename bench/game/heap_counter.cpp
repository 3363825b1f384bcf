/*
 * Replaces the global operator new and delete with versions over malloc and free that keep running
 * totals of what is live, the peak and how many allocations were made. The new forms go through
 * allocate or allocateAligned, which hand their result to counted; the delete forms end in
 * release, which takes the block off the live totals again. The totals are plain globals with no
 * lock, so calls from two threads must not overlap.
 */
#include "bench/game/heap_counter.h"

#include <malloc.h>

#include <cstdlib>
#include <new>

namespace benchgame::heap {

namespace {
std::size_t g_bytes = 0;
std::size_t g_blocks = 0;
std::size_t g_peak = 0;
std::size_t g_allocations = 0;

void* counted(void* p) {
    // A failed allocation arrives as null and leaves the totals as they were.
    if (p != nullptr) {
        g_bytes += malloc_usable_size(p);
        ++g_blocks;
        ++g_allocations;
        if (g_bytes > g_peak)
            g_peak = g_bytes;
    }
    return p;
}

void release(void* p) {
    if (p == nullptr)
        return;
    // The size has to be read while the block still exists, so before free. It is the measure
    // counted added, not the size the caller asked for, which keeps the two sides in balance.
    g_bytes -= malloc_usable_size(p);
    --g_blocks;
    std::free(p);
}

void* allocate(std::size_t n) {
    // malloc(0) may return null, which operator new would take for a failure, so an empty request
    // gets one byte.
    return counted(std::malloc(n == 0 ? 1 : n));
}

// aligned_alloc wants a size that is a multiple of the alignment.
void* allocateAligned(std::size_t n, std::align_val_t align) {
    const auto a = static_cast<std::size_t>(align);
    // Rounds up: 100 bytes at alignment 64 give (100 + 63) / 64 * 64 = 128. Zero bytes take one
    // full alignment unit.
    const std::size_t rounded = (n == 0 ? a : (n + a - 1) / a * a);
    return counted(std::aligned_alloc(a, rounded));
}
} // namespace

Figures live() {
    return {g_bytes, g_blocks};
}
std::size_t peakBytes() {
    return g_peak;
}
void resetPeak() {
    g_peak = g_bytes;
}
std::size_t allocations() {
    return g_allocations;
}

} // namespace benchgame::heap

using benchgame::heap::allocate;
using benchgame::heap::allocateAligned;
using benchgame::heap::release;

void* operator new(std::size_t n) {
    if (void* p = allocate(n))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    if (void* p = allocate(n))
        return p;
    throw std::bad_alloc();
}
// The nothrow forms pass the null on to the caller where the others throw bad_alloc.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return allocate(n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    return allocate(n);
}
void* operator new(std::size_t n, std::align_val_t a) {
    if (void* p = allocateAligned(n, a))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n, std::align_val_t a) {
    if (void* p = allocateAligned(n, a))
        return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return allocateAligned(n, a);
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return allocateAligned(n, a);
}

void operator delete(void* p) noexcept {
    release(p);
}
void operator delete[](void* p) noexcept {
    release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    release(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    release(p);
}
// free takes blocks from aligned_alloc as well as malloc, so the alignment and size arguments can
// be ignored.
void operator delete(void* p, std::align_val_t) noexcept {
    release(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    release(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    release(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    release(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    release(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    release(p);
}
