/*
 * Replaces the global operator new and delete so that allocations can be counted per thread. Each
 * form of new ends in one of two helpers, which add to the thread's counters while a CountingScope
 * is open and then take the memory from the C library. Opening a scope zeroes the counters and
 * closing it only stops the counting, so scopes on one thread must not be nested.
 */
#include "counting_new.hpp"

#include <cstdlib>
#include <new>

namespace alloctest {
namespace {

thread_local bool counting = false;
thread_local Counts seen;

void* allocate(std::size_t n) {
    if (counting) {
        ++seen.allocations;
        seen.bytes += static_cast<int64_t>(n);
    }
    // malloc(0) may return null, which would read as out of memory, so a zero size asks for one
    // byte.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t n, std::align_val_t a) {
    if (counting) {
        ++seen.allocations;
        seen.bytes += static_cast<int64_t>(n);
    }
    const std::size_t align = static_cast<std::size_t>(a);
    // Rounds up to a multiple of the alignment, as aligned_alloc may require: 100 bytes at 64
    // become 128. The count keeps the requested 100.
    const std::size_t size = (n + align - 1) / align * align;
    if (void* p = std::aligned_alloc(align, size ? size : align)) return p;
    throw std::bad_alloc();
}

}  // namespace

CountingScope::CountingScope() {
    seen = Counts{};
    counting = true;
}

CountingScope::~CountingScope() { counting = false; }

Counts CountingScope::counts() const { return seen; }

}  // namespace alloctest

void* operator new(std::size_t n) { return alloctest::allocate(n); }
void* operator new[](std::size_t n) { return alloctest::allocate(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return alloctest::allocate(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void* operator new(std::size_t n, std::align_val_t a) { return alloctest::allocateAligned(n, a); }
void* operator new[](std::size_t n, std::align_val_t a) { return alloctest::allocateAligned(n, a); }
// Memory from malloc and from aligned_alloc is both released with free, so every form of delete
// can be the same.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
