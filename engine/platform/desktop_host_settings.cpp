/*
 * Reads host settings from text, whether it comes from an option or a JSON file. JSON values are
 * turned back into text and passed to applySetting, so both sources share the same limits and
 * messages. An empty string means success throughout. The number parsers write their target only
 * after every check has passed, so a refused number leaves the former value in place.
 */
#include "engine/platform/desktop_host_settings.hpp"

#include <charconv>
#include <cctype>
#include <cmath>
#include <locale>
#include <sstream>

#include "engine/core/json.hpp"

namespace eng {
namespace {

constexpr int kMaxVideoSeconds = 600;
constexpr int kMaxTimeoutSeconds = 60;

std::string parseInt(std::string_view text, int lo, int hi, int& out) {
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars stops at the first character it cannot use, so the end is compared too: "50x" and
    // "12.5" are refused. It takes no leading space or plus sign, and a value too large for int
    // sets ec.
    if (ec != std::errc() || end != text.data() + text.size() || v < lo || v > hi)
        return "\"" + std::string(text) + "\" is not a whole number from " + std::to_string(lo) + " to " +
               std::to_string(hi);
    out = v;
    return {};
}

std::string parseSeconds(std::string_view text, double& out) {
    // A stream in the classic locale: from_chars for doubles is missing from the browser build's libc++.
    double v = 0;
    std::istringstream in{std::string(text)};
    in.imbue(std::locale::classic());
    // >> would skip leading white space, hence the look at the first character; the peek refuses
    // anything left over, as in "5s".
    const bool read = !text.empty() && !std::isspace(static_cast<unsigned char>(text[0])) && (in >> v) &&
                      in.peek() == std::char_traits<char>::eof();
    if (!read || !std::isfinite(v) || v < 0 || v > kMaxVideoSeconds)
        return "\"" + std::string(text) + "\" is not a number of seconds from 0 to " + std::to_string(kMaxVideoSeconds);
    out = v;
    return {};
}

std::string jsonValueText(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number()) return value.dump();
    return "\x01";   // no option spells this: refused by every parser below
}

}  // namespace

std::string applySetting(std::string_view key, std::string_view value, DesktopHostSettings& s) {
    std::string why;
    if (key == "rewardCoins") why = parseInt(value, 0, 1000000, s.rewardCoins);
    else if (key == "freeCoinUnits") why = parseInt(value, 0, 1000, s.freeCoinUnits);
    else if (key == "videoSeconds") why = parseSeconds(value, s.videoSeconds);
    else if (key == "reachabilityTimeoutSeconds") why = parseInt(value, 1, kMaxTimeoutSeconds, s.reachabilityTimeoutSeconds);
    else if (key == "picturesDir") s.picturesDir = std::string(value);
    else return "unknown host setting \"" + std::string(key) + "\"";
    return why.empty() ? why : std::string(key) + ": " + why;
}

std::string applySettingsJson(std::string_view json, DesktopHostSettings& settings) {
    // With exceptions switched off, malformed text gives a discarded value and no setting is
    // touched.
    const Json doc = Json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return "the host settings are not a JSON object";
    std::string problems;
    // A bad key does not stop the others: {"rewardCoins": -1, "videoSeconds": 2} sets the length
    // to 2 and returns only the complaint about rewardCoins.
    for (const auto& [key, value] : doc.items()) {
        const std::string why = applySetting(key, jsonValueText(value), settings);
        if (!why.empty()) problems += (problems.empty() ? "" : "; ") + why;
    }
    return problems;
}

}  // namespace eng
