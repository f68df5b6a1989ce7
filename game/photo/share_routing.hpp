#pragma once
// Where a share goes and with which text. `function` is one of
// "ShareToFacebook", "ShareToTwitter", "ShareToInstagram".
#include <string>

namespace ShareRouting {

inline constexpr const char* kFacebook = "ShareToFacebook";
inline constexpr const char* kTwitter = "ShareToTwitter";
inline constexpr const char* kInstagram = "ShareToInstagram";
// The caption's placeholder: shared as the empty text.
inline constexpr const char* kPlaceholder = "Input text:";

// Instagram gets its own localised text; the others get the caption, or the
// empty text while the caption is still the placeholder.
std::string shareText(const std::string& function, const std::string& caption, const std::string& instagramText);
// Every target but Facebook is a host method of that name.
bool callsHost(const std::string& function);
// Every target but Twitter sends the "Save" action.
bool sendsSave(const std::string& function);
// The target of the caption panel's `shareType` ("0", "1", "2"); nullptr for any other.
const char* functionForShareType(const std::string& shareType);

}  // namespace ShareRouting
