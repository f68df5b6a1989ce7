// A game killed (SIGKILL) at any moment while it saves its preferences and
// worn items leaves every file whole, the old version or the new one, and
// the next start reads them with no damage and no leftover temp files.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "engine/core/files.hpp"
#include "engine/core/log.hpp"
#include "engine/storage/prefs.hpp"

namespace fs = std::filesystem;

namespace {

// Version v of the two files: every value says which version it belongs to,
// and the worn-items text is long enough that a write takes a while.
std::string wornText(int v) {
    std::string text;
    for (int layer = 0; layer < 4000; ++layer) text += "item_" + std::to_string(v) + "###" + std::to_string(layer) + "\n";
    return text;
}

void fillPrefs(eng::Prefs& prefs, int v) {
    for (int k = 0; k < 300; ++k) prefs.setInt("key" + std::to_string(k), v);
    prefs.setString("version", std::to_string(v));
}

// The child: saves versions 1, 2, 3, … for ever, as the game does after each change.
[[noreturn]] void saveForEver(const fs::path& dir) {
    eng::Log::setEcho(false);
    eng::Prefs prefs(dir / "prefs.json");
    for (int v = 1;; ++v) {
        fillPrefs(prefs, v);
        prefs.save();
        eng::writeFileAtomic(dir / "DressedItem.txt", wornText(v));
    }
}

// The version every value of the store holds, or -1 when they disagree.
int prefsVersion(const eng::Prefs& prefs) {
    const int v = prefs.getInt("key0", -1);
    for (int k = 0; k < 300; ++k)
        if (prefs.getInt("key" + std::to_string(k), -2) != v) return -1;
    return prefs.getString("version") == std::to_string(v) ? v : -1;
}

}  // namespace

TEST(CrashInjection, KilledWhileSavingLeavesWholeFilesAndTheNextStartWorks) {
    const fs::path dir = fs::temp_directory_path() / ("atelier-crash-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    eng::Log::setEcho(false);
    std::mt19937 random(7);
    int kills = 0, sawTemp = 0;
    for (int round = 0; round < 60; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) saveForEver(dir);
        ::usleep(std::uniform_int_distribution<int>(200, 40000)(random));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        ++kills;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().find(".tmp-") != std::string::npos) ++sawTemp;

        // The next start: the store opens undamaged, each file is one whole version.
        eng::Log::clear();
        eng::Prefs prefs(dir / "prefs.json");
        const int v = prefsVersion(prefs);
        if (fs::exists(dir / "prefs.json")) {
            EXPECT_GE(v, 1) << "round " << round;
        }
        EXPECT_FALSE(fs::exists(dir / "prefs.json.bad")) << "round " << round;
        for (const auto& line : eng::Log::lines()) EXPECT_EQ(line.find("damaged"), std::string::npos) << line;
        if (fs::exists(dir / "DressedItem.txt")) {
            const std::string worn = eng::readFile(dir / "DressedItem.txt").value_or("");
            const int w = std::stoi(worn.substr(5, worn.find('#') - 5));
            EXPECT_EQ(worn, wornText(w)) << "round " << round;
        }
        for (const auto& e : fs::directory_iterator(dir))
            EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path() << " left behind";
    }
    EXPECT_EQ(kills, 60);
    fs::remove_all(dir);
    eng::Log::setEcho(true);
    RecordProperty("tempFilesLeftByKills", sawTemp);
}
