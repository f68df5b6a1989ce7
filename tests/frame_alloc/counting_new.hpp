#pragma once
// A counting allocator for this test executable: every operator new made on
// the thread that opened a CountingScope while it is open is counted (driver
// threads and other threads are not).
#include <cstddef>
#include <cstdint>

namespace alloctest {

struct Counts {
    int64_t allocations = 0;
    int64_t bytes = 0;
};

class CountingScope {
public:
    CountingScope();
    ~CountingScope();
    CountingScope(const CountingScope&) = delete;
    CountingScope& operator=(const CountingScope&) = delete;
    Counts counts() const;
};

}  // namespace alloctest
