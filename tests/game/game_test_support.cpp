/*
 * Gives each test a known start and end: static state is reset on both sides, and the save folder
 * is made before the test and deleted after it.
 */
#include "tests/game/game_test_support.hpp"

#include <unistd.h>

#include <atomic>

#include "game/catalog/parser.hpp"
#include "game/game.hpp"

namespace gametest {

void resetStatics() { Game::resetStatics(); }

void GameTest::SetUp() {
    resetStatics();
    eng::Log::clear();
    eng::Log::setEcho(false);
    static std::atomic<int> counter{0};
    // The process id separates test programs running side by side, the counter separates tests
    // within one.
    saveDir = std::filesystem::temp_directory_path() /
              ("atelier_game_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::remove_all(saveDir);
    std::filesystem::create_directories(saveDir);
    Parser::bind(&prefs, saveDir);
}

void GameTest::TearDown() {
    std::filesystem::remove_all(saveDir);
    resetStatics();
    eng::Log::setEcho(true);
}

}  // namespace gametest
