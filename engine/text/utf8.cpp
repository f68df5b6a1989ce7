/*
 * Converts both ways without reporting failure, since bad input turns into U+FFFD. decode() takes
 * the length from the lead byte, gathers the payload bits and only then checks the value; encode()
 * picks the length from the value itself. Both use isScalarValue to decide what UTF-8 may hold.
 */
#include "engine/text/utf8.hpp"

namespace eng::utf8 {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Length of the sequence a lead byte starts, 0 for a stray continuation byte.
int sequenceLength(unsigned char lead) {
    // The high bits give the length: 0xE4 & 0xF0 is 0xE0, so three bytes. Leads from 0xF8 up match
    // nothing and return 0 too.
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}

// The smallest code point each sequence length may hold: a longer sequence
// for a smaller one is an overlong form, malformed like any other.
char32_t smallestFor(int len) { return len == 2 ? 0x80 : len == 3 ? 0x800 : 0x10000; }

bool isScalarValue(char32_t cp) { return cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF); }

}  // namespace

std::u32string decode(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int len = sequenceLength(lead);
        if (len == 0 || i + static_cast<size_t>(len) > text.size()) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // Keeps the lead's payload bits: the mask is 0x1F for two bytes, 0x0F for three and 0x07
        // for four.
        char32_t cp = len == 1 ? lead : lead & (0x7F >> len);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            const auto c = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((c & 0xC0) != 0x80) { ok = false; break; }
            // E2 82 AC builds up as 0x2, 0x82, 0x20AC.
            cp = (cp << 6) | (c & 0x3F);
        }
        // Single bytes must skip this test, because smallestFor(1) would return 0x10000.
        if (len > 1 && ok) ok = cp >= smallestFor(len) && isScalarValue(cp);
        if (!ok) {
            out.push_back(kReplacement);
            // Steps over one byte only, so a good letter after a broken lead survives: E2 41 42
            // gives U+FFFD, "A", "B".
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(len);
    }
    return out;
}

std::string encode(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : text) {
        // Replaced before the length is chosen, so the substitute is written as an ordinary
        // three-byte sequence.
        if (!isScalarValue(cp)) cp = kReplacement;
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

}  // namespace eng::utf8
