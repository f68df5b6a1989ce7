#pragma once
// Methods callable by name: host messages, animation events and delayed calls
// reach a component through its class's table. One table per class (not per
// instance), so copies made by instantiate keep working.
//
//   const eng::MethodTable* methods() const override {
//       static const auto table = eng::MethodTable::of<MainClass>()
//           .add("PostaviText", &MainClass::PostaviText)        // void()
//           .add("FreeCoins", &MainClass::FreeCoins);           // void(const std::string&)
//       return &table;
//   }
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace eng {

class Component;

// The argument of a call by name: none, text, whole number or number.
using Arg = std::variant<std::monostate, std::string, int, float>;

// The argument as the parameter type of the method called. Texts read their
// leading number ("12abc" is 12, no number is 0); values out of an int's
// range are clamped to it.
std::string argToString(const Arg& arg);
int argToInt(const Arg& arg);
float argToFloat(const Arg& arg);

class MethodTable {
public:
    using Call = std::function<void(Component&, const Arg&)>;

    template <class T>
    struct Builder;

    template <class T>
    static Builder<T> of() { return Builder<T>{}; }

    // Calls `name` on `target`; false when the table has no such method.
    bool call(Component& target, std::string_view name, const Arg& arg) const;
    bool has(std::string_view name) const;

    void addEntry(std::string name, Call call) { entries_.push_back({std::move(name), std::move(call)}); }

private:
    struct Entry { std::string name; Call call; };
    std::vector<Entry> entries_;
};

template <class T>
struct MethodTable::Builder {
    MethodTable table;

    Builder&& add(std::string name, void (T::*fn)()) && {
        table.addEntry(std::move(name), [fn](Component& c, const Arg&) { (static_cast<T&>(c).*fn)(); });
        return std::move(*this);
    }
    Builder&& add(std::string name, void (T::*fn)(const std::string&)) && {
        table.addEntry(std::move(name), [fn](Component& c, const Arg& a) { (static_cast<T&>(c).*fn)(argToString(a)); });
        return std::move(*this);
    }
    Builder&& add(std::string name, void (T::*fn)(int)) && {
        table.addEntry(std::move(name), [fn](Component& c, const Arg& a) { (static_cast<T&>(c).*fn)(argToInt(a)); });
        return std::move(*this);
    }
    Builder&& add(std::string name, void (T::*fn)(float)) && {
        table.addEntry(std::move(name), [fn](Component& c, const Arg& a) { (static_cast<T&>(c).*fn)(argToFloat(a)); });
        return std::move(*this);
    }
    operator MethodTable() && { return std::move(table); }
};

}  // namespace eng
