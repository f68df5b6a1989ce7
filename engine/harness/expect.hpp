#pragma once
// The comparison of an `expect` line: the value a path found in the dump
// against the value written in the script.
//
// Numbers compare with a tolerance: equal when they differ by at most 1e-4
// of the larger magnitude (or 1e-6 near zero), since the dump carries floats
// the game computed. Lists and objects compare element by element the same
// way. A path that finds nothing fails every comparison except `== null`,
// which holds for a missing value as for a null one.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/json.hpp"
#include "engine/harness/dump_path.hpp"

namespace eng {

enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, Contains };

std::optional<CompareOp> parseCompareOp(std::string_view text);

bool nearlyEqual(double a, double b);
bool jsonNearlyEqual(const Json& a, const Json& b);

// True when `seen OP expected` holds. < <= > >= order numbers, or strings
// byte-wise; other kinds never hold. contains: a substring of a string, an
// element of a list, or a key of an object. Nothing found: only `== null`.
bool compareValues(const PathValue& seen, CompareOp op, const Json& expected);

// The seen value as the failure message prints it ("(nothing)" when missing).
std::string describeSeen(const PathValue& seen);

}  // namespace eng
