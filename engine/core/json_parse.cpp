/*
 * Parses with a callback that throws as soon as nesting passes the limit, which abandons the rest
 * of the text; both kinds of failure end as a reason in `why`.
 */
#include "engine/core/json_parse.hpp"

namespace eng {
namespace {

struct TooDeep {};

}  // namespace

std::optional<Json> parseJson(std::string_view text, std::string& why, int maxDepth) {
    try {
        return Json::parse(text.begin(), text.end(), [maxDepth](int depth, Json::parse_event_t, Json&) {
            if (depth > maxDepth) throw TooDeep{};
            return true;
        });
    } catch (const TooDeep&) {
        why = "nested deeper than " + std::to_string(maxDepth) + " levels";
    } catch (const Json::exception& e) {
        why = e.what();
    }
    return std::nullopt;
}

}  // namespace eng
