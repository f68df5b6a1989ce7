/*
 * Splits the caption at blanks, then adds the words one by one, measuring the current line after
 * each.
 */
#include "game/photo/word_wrap.hpp"

#include <vector>

namespace WordWrap {

std::string wrap(const std::string& text, float bound, const std::function<float(const std::string&)>& halfWidthOf) {
    std::vector<std::string> words;
    size_t from = 0;
    for (;;) {
        const size_t blank = text.find(' ', from);
        words.push_back(text.substr(from, blank == std::string::npos ? std::string::npos : blank - from));
        if (blank == std::string::npos) break;
        from = blank + 1;
    }
    std::string line, result;
    for (const std::string& w : words) {
        line += w + " ";
        if (halfWidthOf(line) > bound) {
            line = w + " ";
            // The blank after the previous word stays in front of the break: "aa bb" broken before
            // "bb" gives "aa \nbb ".
            result += "\n" + w + " ";
        } else {
            result += w + " ";
        }
    }
    return result;
}

}  // namespace WordWrap
