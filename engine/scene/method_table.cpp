#include "engine/scene/method_table.hpp"

#include <algorithm>

#include "engine/core/numbers.hpp"

namespace eng {

std::string argToString(const Arg& arg) {
    if (auto* s = std::get_if<std::string>(&arg)) return *s;
    if (auto* i = std::get_if<int>(&arg)) return std::to_string(*i);
    if (auto* f = std::get_if<float>(&arg)) return formatFloat(*f);
    return {};
}

bool MethodTable::call(Component& target, std::string_view name, const Arg& arg) const {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; });
    if (it == entries_.end()) return false;
    it->call(target, arg);
    return true;
}

bool MethodTable::has(std::string_view name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; });
}

}  // namespace eng
