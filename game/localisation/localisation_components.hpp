#pragma once
// The languages' part of a world: LanguageManager's static state back to
// English and bound to the world's resources, its reader, the text fitter
// the tiles' buy buttons use, and its entry in the state dump ("game":
// {"LanguageManager": {chosenLanguage, languageActive, font, the texts, …}}).
// Runs after the item strip's set-up, which clears the tiles' fitter.
namespace eng {
class World;
}

void setUpLocalisation(eng::World& world);
