#pragma once
// Photo files: "Screenshot" + number + ".png" in the writable data folder.
// A photo takes the first number, from the current count on, that no file
// has yet, so photos of earlier runs are never overwritten; no photo file is
// ever deleted.
#include <cstdint>
#include <string>
#include <vector>

namespace PhotoFiles {

// "<folder>/Screenshot<number>.png".
std::string pathOf(const std::string& folder, int number);

// The first number from `from` on whose file does not exist yet.
int firstFree(const std::string& folder, int from);

// Creates `folder` when it is missing, then writes `png` under the first free
// number from `count` on; `count` becomes that number. False, with `error`
// saying why, when the folder cannot be made or the file cannot be written
// (every existing photo is left as it was; `count` then keeps the number
// that was tried).
bool save(const std::string& folder, int& count, const std::vector<uint8_t>& png, std::string& error);

}  // namespace PhotoFiles
