#include "allocation_meter.h"

#include <algorithm>
#include <atomic>
#include <cstddef>

namespace {

std::atomic<bool> g_counting{false};
std::atomic<qint64> g_held{0};
std::atomic<qint64> g_peak{0};

[[maybe_unused]] void noteAllocated(std::size_t size) {
    if (!g_counting.load(std::memory_order_relaxed))
        return;
    const qint64 held = g_held.fetch_add(qint64(size), std::memory_order_relaxed) + qint64(size);
    qint64 peak = g_peak.load(std::memory_order_relaxed);
    while (held > peak && !g_peak.compare_exchange_weak(peak, held, std::memory_order_relaxed)) {
    }
}

[[maybe_unused]] void noteFreed(std::size_t size) {
    if (g_counting.load(std::memory_order_relaxed))
        g_held.fetch_sub(qint64(size), std::memory_order_relaxed);
}

} // namespace

#if defined(HUELOOM_SANITIZED) && (defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__))

// The sanitizers keep their own allocator and report to hooks (their
// interface, which GCC does not ship as a header).
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*, std::size_t),
                                              void (*freeHook)(const volatile void*));
std::size_t __sanitizer_get_allocated_size(const volatile void* pointer);
}

namespace {

void mallocHook(const volatile void*, std::size_t size) {
    noteAllocated(size);
}

void freeHook(const volatile void* pointer) {
    noteFreed(__sanitizer_get_allocated_size(pointer));
}

const bool g_hooked = __sanitizer_install_malloc_and_free_hooks(mallocHook, freeHook) != 0;

} // namespace

bool hueloom::testing::allocationMeterCounts() {
    return g_hooked;
}

#elif !defined(HUELOOM_SANITIZED) && defined(__GLIBC__)

// glibc lets a program define malloc and its kin; every library the program
// loads, Qt included, then allocates through these, which hand the work to
// glibc's own allocator.
#include <malloc.h>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* pointer, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* pointer);
}

namespace {

void* allocated(void* pointer) {
    if (pointer)
        noteAllocated(malloc_usable_size(pointer));
    return pointer;
}

void freeing(void* pointer) {
    if (pointer)
        noteFreed(malloc_usable_size(pointer));
}

} // namespace

extern "C" {

void* malloc(std::size_t size) {
    return allocated(__libc_malloc(size));
}

void* calloc(std::size_t count, std::size_t size) {
    return allocated(__libc_calloc(count, size));
}

void* realloc(void* pointer, std::size_t size) {
    const std::size_t before = pointer ? malloc_usable_size(pointer) : 0;
    void* moved = __libc_realloc(pointer, size);
    if (moved || size == 0)
        noteFreed(before);
    return allocated(moved);
}

void free(void* pointer) {
    freeing(pointer);
    __libc_free(pointer);
}

void* memalign(std::size_t alignment, std::size_t size) {
    return allocated(__libc_memalign(alignment, size));
}

void* aligned_alloc(std::size_t alignment, std::size_t size) {
    return allocated(__libc_memalign(alignment, size));
}

int posix_memalign(void** result, std::size_t alignment, std::size_t size) {
    void* pointer = allocated(__libc_memalign(alignment, size));
    if (!pointer)
        return 12; // ENOMEM
    *result = pointer;
    return 0;
}

void* valloc(std::size_t size) {
    return allocated(__libc_memalign(4096, size));
}

void* pvalloc(std::size_t size) {
    return allocated(__libc_memalign(4096, (size + 4095) / 4096 * 4096));
}

} // extern "C"

bool hueloom::testing::allocationMeterCounts() {
    return true;
}

#else

bool hueloom::testing::allocationMeterCounts() {
    return false;
}

#endif

namespace hueloom::testing {

AllocationMeter::AllocationMeter() {
    g_held = 0;
    g_peak = 0;
    g_counting = true;
}

AllocationMeter::~AllocationMeter() {
    g_counting = false;
}

qint64 AllocationMeter::peak() const {
    return g_peak.load();
}

} // namespace hueloom::testing
