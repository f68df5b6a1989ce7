// The model-parts file, then covering and uncovering what it names.
#include "game/catalog/hide_part_of_girl.hpp"
#include "tests/fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    HidePartOfGirl::reset();
    if (HidePartOfGirl::XmlModelsPart(fuzz::text(data, size))) {
        HidePartOfGirl::Disable("1_GEO_Odeca_Majica01");
        HidePartOfGirl::Enable("1_GEO_Odeca_Majica01");
    }
    HidePartOfGirl::reset();
    return 0;
}
