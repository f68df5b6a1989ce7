#pragma once
// The preference file's text: one JSON object whose keys each hold
// {"int": n} or {"text": "s"}, so an integer and a text never read as each
// other:
//   { "myMoney": {"int": 1000}, "choosenLanguage": {"text": "_en"} }
#include <string>
#include <vector>

#include "engine/storage/prefs.hpp"

namespace eng {

struct PrefsText {
    Prefs::Values values;              // the sound entries
    std::vector<std::string> badKeys;  // entries of no known form, skipped
    std::string fault;                 // why the whole text is unreadable; empty when it is not
};

PrefsText readPrefsText(const std::string& text);
std::string writePrefsText(const Prefs::Values& values);

}  // namespace eng
