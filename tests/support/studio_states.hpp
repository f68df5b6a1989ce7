#pragma once
// The states of the shipped studio a player sees, as harness script steps
// that lead on from one to the next: the intro, the studio at rest, the
// strip open, each close-up preset (the item taps dress her in a free
// item of the category, which glides the camera to its layer's preset), the
// looks panel with six saved looks, and its closet tab.
// The draw budget test and the GL benchmarks walk them.
namespace testsupport {

struct StudioState {
    const char* name;
    const char* script;   // from the state before
};

inline constexpr StudioState kStudioStates[] = {
    {"intro", "frames 5\n"},
    {"rest", "tap \"Interfejs splash ekran_1\"\nwait \"Camera intro\" inactive 5\nseconds 2\n"},
    {"strip_open", "tap \"Category_4\"\nseconds 2\n"},
    {"bag_closeup", "tap \"item0_0\"\nseconds 2.5\n"},
    {"hair_closeup", "tap \"Category_6\"\nseconds 1.5\ntap \"item0_1\"\nseconds 2.5\n"},
    {"top_closeup", "tap \"Category_1\"\nseconds 1.5\ntap \"item0_1\"\nseconds 2.5\n"},
    {"bottoms_closeup", "tap \"Category_3\"\nseconds 1.5\ntap \"item0_1\"\nseconds 2.5\n"},
    {"shoes_closeup", "tap \"Category_5\"\nseconds 1.5\ntap \"item0_1\"\nseconds 2.5\n"},
    {"dress_full_figure", "tap \"Category_0\"\nseconds 1.5\ntap \"item0_1\"\nseconds 2.5\n"},
    {"looks_open",
     "tap \"Looks\"\nframes 2\n"
     "tap \"Looks save\"\nframes 3\ntap \"Looks save\"\nframes 3\ntap \"Looks save\"\nframes 3\n"
     "tap \"Looks save\"\nframes 3\ntap \"Looks save\"\nframes 3\ntap \"Looks save\"\nframes 3\nseconds 1\n"},
    {"closet_open", "tap \"Closet tab\"\nseconds 1\n"},
};

}  // namespace testsupport
