// The catalog file, read into the full and the offered catalog.
#include "engine/storage/prefs.hpp"
#include "game/catalog/parser.hpp"
#include "tests/fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    Parser::reset();
    eng::Prefs prefs;
    Parser::bind(&prefs, fuzz::scratch());
    if (Parser::XmlCategories(fuzz::text(data, size))) {
        Parser::SetNextMaterials();
        Parser::currentCategory = 0;
        for (int i = -1; i < 3; ++i) (void)Parser::getItem(i);
    }
    Parser::reset();
    return 0;
}
