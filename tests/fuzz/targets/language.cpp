// A language file read into the interface texts; the first byte picks a
// left-to-right or the right-to-left (shaped) language.
#include "engine/resources/resources.hpp"
#include "game/localisation/language_manager.hpp"
#include "tests/fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    if (size == 0) return 0;
    const std::string code = data[0] & 1 ? "_ar" : "_en";
    const auto folder = fuzz::scratch() / "language";
    fuzz::writeFile(folder / "XML" / ("Language" + code + ".xml"), fuzz::text(data + 1, size - 1));
    eng::Resources resources(folder, nullptr);
    LanguageManager::reset();
    LanguageManager::bind(&resources);
    LanguageManager::chosenLanguage = code;
    LanguageManager::RefreshTexts();
    LanguageManager::reset();
    return 0;
}
