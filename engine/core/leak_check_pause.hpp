#pragma once
// While a LeakCheckPause lives, what this thread allocates is left out of
// LeakSanitizer's report; in a build without AddressSanitizer it does
// nothing. Only for memory a system library keeps for the whole process —
// Mesa keeps a few hundred bytes from its one-time set-up (when the first
// window is made and at its first drawing command) in a driver it unloads
// before the leak check, so no suppression can name it — never around our
// own allocations.
#if defined(__SANITIZE_ADDRESS__)
#define ATELIER_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ATELIER_LEAK_CHECK 1
#endif
#endif

#ifdef ATELIER_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

namespace eng {

#ifdef ATELIER_LEAK_CHECK
constexpr bool kLeakCheck = true;
#else
constexpr bool kLeakCheck = false;
#endif

class LeakCheckPause {
public:
#ifdef ATELIER_LEAK_CHECK
    LeakCheckPause() { __lsan_disable(); }
    ~LeakCheckPause() { __lsan_enable(); }
#else
    LeakCheckPause() {}
    ~LeakCheckPause() {}
#endif
    LeakCheckPause(const LeakCheckPause&) = delete;
    LeakCheckPause& operator=(const LeakCheckPause&) = delete;
};

}  // namespace eng
