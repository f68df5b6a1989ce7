#include "engine/resources/jpeg_tables.hpp"

namespace eng {
namespace {

constexpr uint8_t kMarker = 0xFF, kStart = 0xD8, kEnd = 0xD9, kHuffmanTables = 0xC4;
constexpr size_t kMaxCodes = 256;

uint8_t byteAt(const uint8_t* b, size_t n, size_t at) { return at < n ? b[at] : 0; }

// The tables of one segment starting at `at`, `length` bytes long by its
// header. The decoder reads each table's 16 code counts even where they run
// past the segment (or past the end, as zeros), so these do too.
bool tablesFit(const uint8_t* b, size_t n, size_t at, long length) {
    while (length > 0) {
        size_t codes = 0;
        for (size_t i = 1; i <= 16; ++i) codes += byteAt(b, n, at + i);
        if (codes > kMaxCodes) return false;
        at += 17 + codes;
        length -= static_cast<long>(17 + codes);
    }
    return true;
}

// Markers with no length after them: restarts, a stuffed zero, TEM.
bool standalone(uint8_t m) { return m == 0x00 || m == 0x01 || (m >= 0xD0 && m <= 0xD7); }

}  // namespace

bool jpegHuffmanTablesFit(const uint8_t* b, size_t n) {
    // The start marker, after any fill bytes (the decoder skips them too).
    size_t at = 1;
    while (at < n && b[at] == kMarker) ++at;
    if (n < 2 || b[0] != kMarker || at >= n || b[at] != kStart) return true;
    for (++at; at + 1 < n;) {
        if (b[at] != kMarker || b[at + 1] == kMarker) {   // data between markers, or fill bytes
            ++at;
            continue;
        }
        const uint8_t m = b[at + 1];
        if (m == kEnd) return true;
        if (standalone(m)) {
            at += 2;
            continue;
        }
        const size_t length = (size_t(byteAt(b, n, at + 2)) << 8) | byteAt(b, n, at + 3);
        if (m == kHuffmanTables && !tablesFit(b, n, at + 4, static_cast<long>(length) - 2)) return false;
        at += 2 + (length < 2 ? 2 : length);
    }
    return true;
}

}  // namespace eng
