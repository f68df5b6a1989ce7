/*
 * Dresses the model through the running scene and checks the result in three places: the objects
 * on the layers, the entries in Parser::listItemDressed and the text of the saved file. A test
 * opens a category, puts on an item by its index there, then compares names, parents, materials
 * and cover counts. The category index is not the layer: category 0 fills layer 3, category 3
 * fills layer 5, and category 4 holds bags for layer 4 and a necklace for layer 6. Where the saved
 * outfit matters, the test opens the studio again and looks at what was restored.
 */
#include "engine/core/files.hpp"
#include "engine/render/material.hpp"
#include "engine/render/particle_emitter.hpp"
#include "engine/render/renderer_components.hpp"
#include "engine/resources/png.hpp"
#include "engine/scene/scene.hpp"
#include "game/catalog/parser.hpp"
#include "tests/game/game_test_support.hpp"
#include "tests/game/scene/studio_fixture.hpp"

using gametest::Studio;

namespace {

class PutOn : public Studio {
protected:
    // Opens the studio after the base set-up, so a test body starts with the initial outfit
    // already restored and can click at once.
    void SetUp() override {
        Studio::SetUp();
        openAndSettle();
    }
    // Takes material slot 0 without checking for a renderer, so pass the object that carries one:
    // a bag's own layer object, but for the dress or a shoe the mesh found below it.
    eng::MaterialPtr materialOf(eng::GameObject* o) { return o->getComponent<eng::Renderer3D>()->sharedMaterial(0); }
    // Builds the text of one saved line from the list in memory, so a recorded change can be told
    // from a written one. at() throws for a layer outside the list.
    std::string wornLine(int layerIndex) {
        const auto& e = Parser::listItemDressed.at(layerIndex);
        return e.itemName + "###" + std::to_string(e.category);
    }
};

}  // namespace

// Open a category, put on a dress, put on a top: the dress comes off, the
// trousers come back; after a restart the same outfit is on.
TEST_F(PutOn, DressThenTopThenRestart) {
    openCategory(0);
    putOn(0);
    EXPECT_EQ(layer(3)->name(), "3_GEO_Haljina01");
    EXPECT_TRUE(layer(3)->activeSelf());
    EXPECT_FALSE(layer(1)->activeSelf());   // the default top and trousers come off
    EXPECT_FALSE(layer(2)->activeSelf());
    EXPECT_EQ(wornLine(3), "item_0###0");
    // Still 1, not 2: the default top covered this part too, so taking it off has to give its
    // count back.
    EXPECT_EQ(covers("Grudi_Gore"), 1);
    EXPECT_EQ(covers("Kukovi_Guza"), 1);
    EXPECT_EQ(world->scene().find("empty3"), nullptr);   // the placeholder was destroyed

    openCategory(1);
    putOn(0);
    EXPECT_EQ(layer(1)->name(), "1_GEO_Majica02");
    EXPECT_TRUE(layer(1)->activeSelf());
    EXPECT_FALSE(layer(3)->activeSelf());
    EXPECT_TRUE(layer(2)->activeSelf());    // the trousers are back
    EXPECT_EQ(layer(2)->name(), "1_GEO_Odeca_Pantalone01");
    EXPECT_EQ(wornLine(1), "item_0###1");
    EXPECT_EQ(wornLine(3), "null###0");
    EXPECT_EQ(covers("Grudi_Gore"), 1);
    // The default top leaves Ledja bare, so this count comes from the new top.
    EXPECT_EQ(covers("Ledja"), 1);
    EXPECT_EQ(covers("Kukovi_Guza"), 1);
    const std::string saved = wornFile();

    // The outfit is now read back from the file; equal text afterwards shows that restoring it
    // changes no line.
    openAndSettle();
    EXPECT_EQ(wornFile(), saved);
    EXPECT_EQ(layer(1)->name(), "1_GEO_Majica02");
    EXPECT_TRUE(layer(1)->activeSelf());
    EXPECT_TRUE(layer(2)->activeSelf());
    // The saved line of layer 3 is null, so the placeholder stands there again instead of the
    // hidden dress.
    EXPECT_EQ(layer(3)->name(), "empty3");
    EXPECT_EQ(covers("Grudi_Gore"), 1);
    EXPECT_EQ(covers("Kukovi_Guza"), 1);
}

TEST_F(PutOn, GarmentIsDressedHiddenUntilTheEndOfTheFrame) {
    openCategory(0);
    main().itemClecked(0);
    // Recorded before the model is loaded; the new object waits hidden.
    EXPECT_EQ(wornLine(3), "item_0###0");
    // One short of the twelve layers until the next frame fills the gap, which is why layer(3) is
    // looked at only after frames(1).
    EXPECT_EQ(main().listGameObject.size(), 11u);
    frames(1);
    EXPECT_EQ(main().listGameObject.size(), 12u);
    eng::GameObject* mesh = layer(3)->find("GEO_Haljina01");
    ASSERT_NE(mesh, nullptr);
    eng::MaterialPtr m = materialOf(mesh);
    EXPECT_EQ(m->color(), (eng::Color{0.5f, 0.25f, 1.0f, 0.5f}));
    EXPECT_EQ(m->getColor("_DecalColor"), (eng::Color{0.1f, 0.2f, 0.3f, 0.25f}));
    EXPECT_EQ(m->mainTextureScale, eng::Vec2(2.0f));
    // The engine's layer number, not the garment layer, which is 3. It has to reach the child mesh
    // as well as the root.
    EXPECT_EQ(layer(3)->layer(), 4);
    EXPECT_EQ(mesh->layer(), 4);
    EXPECT_EQ(layer(3)->parent(), main().doll);
    // Layer 3 feedback: particles 3, 0 and 2.
    for (int p : {3, 0, 2})
        EXPECT_FALSE(main().listParticles[p]->getComponent<eng::ParticleEmitter>()->particles().empty()) << p;
    // The silent emitter shows that the feedback is picked by layer rather than started
    // everywhere.
    EXPECT_TRUE(main().listParticles[1]->getComponent<eng::ParticleEmitter>()->particles().empty());
}

// Wearing an item twice must release the first copy's covers before adding the second's, or the
// counts would reach 2 and a later take-off would leave the parts hidden.
TEST_F(PutOn, SameItemAgainKeepsTheCounts) {
    openCategory(0);
    putOn(0);
    putOn(0);
    EXPECT_EQ(covers("Grudi_Gore"), 1);
    EXPECT_EQ(covers("Kukovi_Guza"), 1);
    EXPECT_EQ(layer(3)->name(), "3_GEO_Haljina01");
}

TEST_F(PutOn, BagsHangFromTheHolderTheirNameChooses) {
    openCategory(4);
    putOn(0);
    EXPECT_EQ(layer(4)->parent()->name(), "HolderTorbicaRuka");
    EXPECT_EQ(layer(4)->localScale(), eng::Vec3(0.38f));
    EXPECT_EQ(materialOf(layer(4))->color(), (eng::Color{0.5f, 0.25f, 1.0f, 0.5f}));
    // Child 3 is the take-off button of layer 4; its renderer is switched on once something can be
    // taken off.
    EXPECT_TRUE(byPath("Reset dugmici")->child(3)->getComponent<eng::Renderer3D>()->enabled());
    putOn(1);
    EXPECT_EQ(layer(4)->parent()->name(), "HolderTorbicaRame");
}

// A texture the catalog names but the content lacks: the bag is still put on,
// untextured, and that is said once per item however often it is worn. With
// the file there nothing is said and the bag wears it.
TEST_F(PutOn, MissingTextureIsSaidOncePerItem) {
    const std::string said = "texture GenTextures/plain.png cannot be loaded; the garment is drawn untextured";
    openCategory(4);
    putOn(0);
    putOn(1);
    putOn(0);
    EXPECT_EQ(layer(4)->name(), "4_GEO_Torba08");
    EXPECT_EQ(materialOf(layer(4))->mainTexture(), nullptr);
    EXPECT_EQ(gametest::countLogLines("catalog item handbag (Torbe): " + said), 1);
    EXPECT_EQ(gametest::countLogLines("catalog item shoulderbag (Torbe): " + said), 1);

    // The texture is added to a private copy, so the content folder used by other tests stays as
    // it is. A save folder named "a" gives a sibling "a_content".
    const auto copy = saveDir.parent_path() / (saveDir.filename().string() + "_content");
    std::filesystem::copy(contentDir, copy, std::filesystem::copy_options::recursive);
    std::vector<uint8_t> png;
    // 2 x 2 pixels of 4 bytes each need the 16 bytes given here.
    ASSERT_TRUE(eng::encodePng(eng::Texture("plain", 2, 2, std::vector<uint8_t>(16, 200)), png, false));
    std::filesystem::create_directories(copy / "GenTextures");
    ASSERT_TRUE(eng::writeFileAtomic(copy / "GenTextures" / "plain.png", std::string(png.begin(), png.end())));
    contentDir = copy;
    openAndSettle();
    openCategory(4);
    putOn(0);
    // The two lines counted above contain the same text, so 0 also relies on the reopened studio
    // starting with an empty log.
    EXPECT_EQ(gametest::countLogLines(said), 0);
    ASSERT_NE(materialOf(layer(4))->mainTexture(), nullptr);
    EXPECT_EQ(materialOf(layer(4))->mainTexture()->width(), 2);
    std::filesystem::remove_all(copy);
}

TEST_F(PutOn, PairedGarmentGetsTheSameColoursOnBothHalves) {
    openCategory(3);
    putOn(0);
    eng::MaterialPtr left = materialOf(layer(5)->find("GEO_Cipele01_L"));
    eng::MaterialPtr right = materialOf(layer(5)->find("GEO_Cipele01_R"));
    EXPECT_EQ(left->color(), (eng::Color{0.5f, 0.25f, 1.0f, 0.5f}));
    EXPECT_EQ(right->color(), left->color());
    EXPECT_EQ(right->getColor("_DecalColor"), (eng::Color{0.1f, 0.2f, 0.3f, 0.25f}));
    EXPECT_EQ(covers("Noga_Stopalo_Levo"), 1);
}

TEST_F(PutOn, CosmeticsChangeOnlyTheSharedMaterials) {
    openCategory(5);
    std::vector<eng::GameObject*> before = main().listGameObject;
    putOn(0);
    EXPECT_EQ(main().matTelo->color(), (eng::Color{0.9f, 0.7f, 0.6f, 1.0f}));
    EXPECT_EQ(main().matGlava->color(), (eng::Color{0.9f, 0.7f, 0.6f, 1.0f}));
    // Compares the object pointers, so even a layer replaced by an identical object would fail.
    EXPECT_EQ(main().listGameObject, before);
    EXPECT_EQ(wornLine(11), "item_0###5");
}

TEST_F(PutOn, PaidItemIsNotPutOn) {
    openCategory(0);
    const std::string saved = wornFile();
    putOn(1);
    EXPECT_EQ(wornFile(), saved);
    EXPECT_EQ(layer(3)->name(), "empty3");
}

TEST_F(PutOn, MissingModelKeepsTheLayerAndTheSavedOutfit) {
    openCategory(1);
    putOn(0);
    const std::string saved = wornFile();
    // Item 1 of this category names a model that the resources lack.
    putOn(1);
    EXPECT_EQ(gametest::countLogLines("FBX/1_GEO_Nema01 ne posoji u resursima"), 1);
    EXPECT_EQ(layer(1)->name(), "1_GEO_Majica02");
    // Twelve again: the failed load must not leave the gap that a put-on opens in the list.
    EXPECT_EQ(main().listGameObject.size(), 12u);
    // Recorded before the load, then put back when the model could not be built.
    EXPECT_EQ(wornLine(1), "item_0###1");
    EXPECT_EQ(wornFile(), saved);
    openAndSettle();
    EXPECT_EQ(layer(1)->name(), "1_GEO_Majica02");
}

TEST_F(PutOn, ItemOutsideTheCategoryPutsNothingOn) {
    openCategory(1);
    const std::string saved = wornFile();
    // Index 7 lies past the category's items and has to be refused before anything is recorded.
    main().itemClecked(7);
    frames(2);
    EXPECT_EQ(wornFile(), saved);
}

TEST_F(PutOn, TakeOffButtonWorksEvenReleasedElsewhere) {
    openCategory(4);
    putOn(2);   // the necklace, layer 6: take-off button 2
    eng::GameObject* button = byPath("Reset dugmici")->child(2);
    EXPECT_TRUE(button->getComponent<eng::Renderer3D>()->enabled());
    // The press alone does the work, so letting go over something else must not cancel it.
    press("DUGMICI vaderov malecki_13");
    release("Nothing_here");
    EXPECT_FALSE(button->getComponent<eng::Renderer3D>()->enabled());
    EXPECT_FALSE(layer(6)->activeSelf());
    // The category returns to 0 too, from the necklace's 4.
    EXPECT_EQ(wornLine(6), "null###0");
    // On a layer already empty only the button's renderer changes.
    const std::string saved = wornFile();
    tap("DUGMICI vaderov malecki_13");
    EXPECT_EQ(wornFile(), saved);
}
