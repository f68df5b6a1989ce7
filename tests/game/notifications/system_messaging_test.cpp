/*
 * Runs the message strip in a small scene, with the reachability answer scripted, and follows
 * messages through the animator state and the text on the strip. The fixture's open builds a world
 * around a ScriptedWeb, loads the scene unless told not to, and steps one frame. Tests then call
 * SystemMessaging directly and step frames at 60 per second to watch messages appear, end and
 * follow one another.
 */
#include "game/notifications/system_messaging.hpp"

#include <stdexcept>

#include "engine/anim/animator.hpp"
#include "engine/platform/web.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/scene/scene.hpp"
#include "engine/world/world.hpp"
#include "game/game.hpp"
#include "tests/game/game_test_support.hpp"

namespace {

// Answers the reachability check as told, or throws; counts the checks.
class ScriptedWeb final : public eng::Web {
public:
    enum class Answer { Online, Offline, Throws };
    explicit ScriptedWeb(Answer a, int* checks) : answer_(a), checks_(checks) {}
    bool canReach(const std::string&) override {
        // Counted before the answer is chosen, so a check that throws is counted too.
        ++*checks_;
        if (answer_ == Answer::Throws) throw std::runtime_error("resolver crashed");
        return answer_ == Answer::Online;
    }
    std::shared_ptr<const eng::TextRequest> requestText(const std::string& url) override {
        return eng::readFileUrlNow(url);
    }

private:
    Answer answer_;
    // Points to a counter in the fixture, because the world takes ownership of this object and the
    // test still has to read the count.
    int* checks_;
};

class MessageStrip : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::clear();
        Game::registerWithWorlds();
    }
    void open(ScriptedWeb::Answer answer = ScriptedWeb::Answer::Offline, bool withStrip = true) {
        eng::Platform platform;
        platform.web = std::make_unique<ScriptedWeb>(answer, &checks);
        eng::WorldOptions options;
        options.contentDir = std::filesystem::path(ATELIER_FIXTURES) / "game" / "messages";
        // The new world is constructed before the assignment destroys the previous one. A test
        // that wants the old one gone first resets `world` itself.
        world = std::make_unique<eng::World>(options, std::move(platform));
        if (withStrip) {
            ASSERT_FALSE(world->loadScene("scene.json").empty());
        }
        frames(1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world->step(1.0f / 60.0f);
    }
    // Reads through the static Show pointer, so this and showing() need a world opened with the
    // strip.
    std::string text() const { return SystemMessaging::Show->systemText->text; }
    bool showing() const { return SystemMessaging::Show->systemAnimator->currentStateName() == "SystemMesage"; }

    int checks = 0;
    std::unique_ptr<eng::World> world;
};

}  // namespace

TEST_F(MessageStrip, FindsItsPartsAndShowsAMessageAtOnce) {
    open();
    ASSERT_NE(SystemMessaging::Show, nullptr);
    ASSERT_NE(SystemMessaging::Show->systemText, nullptr);
    ASSERT_NE(SystemMessaging::Show->systemAnimator, nullptr);
    EXPECT_FALSE(showing());
    SystemMessaging::Show->RegularMessage("Saved");
    EXPECT_TRUE(showing());
    EXPECT_EQ(text(), "Saved");
    // 180 frames for the animation, plus three to spare for the state change.
    frames(3 * 60 + 3);   // the three-second animation leaves its state
    EXPECT_FALSE(showing());
}

// The reference follows the live text, while the authored size is copied before the message
// changes it. The fitted height has to land between about 0.248 and 0.3, that is, within two steps
// of 1.1 below the limit.
TEST_F(MessageStrip, AMessageIsFittedToTheStrip) {
    open();
    const eng::TextMesh& text = *SystemMessaging::Show->systemText;
    const float authored = text.style.characterSize;
    SystemMessaging::Show->RegularMessage("Hi");   // short: it grows until the strip's height is nearly filled
    EXPECT_GT(text.style.characterSize, authored);
    EXPECT_LE(text.worldSize().y, 0.3f);
    EXPECT_GT(text.worldSize().y, 0.3f / 1.1f / 1.1f);
}

// The second message arrives half a second into the first and must not replace it. Both loops have
// a frame cap, so a strip that never frees itself fails the test instead of hanging it.
TEST_F(MessageStrip, AWaitingMessageFollowsWithinHalfASecondOfTheFirst) {
    open();
    SystemMessaging::Show->RegularMessage("first");
    frames(30);
    SystemMessaging::Show->RegularMessage("second");
    int framesUntilFree = 0;
    while (showing() && framesUntilFree < 400) {
        EXPECT_EQ(text(), "first");
        frames(1);
        ++framesUntilFree;
    }
    ASSERT_FALSE(showing());
    int framesUntilSecond = 0;
    while (text() != "second" && framesUntilSecond < 60) {
        frames(1);
        ++framesUntilSecond;
    }
    EXPECT_EQ(text(), "second");
    EXPECT_TRUE(showing());
    // Half a second is 30 frames, with one more allowed for rounding.
    EXPECT_LE(framesUntilSecond, 31);
}

// An exception from the web layer counts as offline and does not reach the caller. The check is
// made once per call, and only a negative answer puts text on the strip.
TEST_F(MessageStrip, InternetCheckAnswers) {
    const struct {
        ScriptedWeb::Answer answer;
        bool online;
    } cases[] = {{ScriptedWeb::Answer::Online, true},
                 {ScriptedWeb::Answer::Offline, false},
                 {ScriptedWeb::Answer::Throws, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        // The counter outlives the worlds, so it is cleared for each case.
        checks = 0;
        open(c.answer);
        EXPECT_EQ(SystemMessaging::CheckForInternetConnection(), c.online);
        EXPECT_EQ(checks, 1);
        EXPECT_EQ(showing(), !c.online);
        EXPECT_EQ(text(), c.online ? "" : "No Connection!");
    }
}

// Both checks run before any frame, so the second message has to wait for the first to end. Eight
// seconds cover two showings of three seconds and the wait between them.
TEST_F(MessageStrip, EachOfflineCheckShowsTheMessageOnce) {
    open();
    EXPECT_FALSE(SystemMessaging::CheckForInternetConnection());
    EXPECT_FALSE(SystemMessaging::CheckForInternetConnection());
    int shown = 0;
    bool wasShowing = false;
    for (int i = 0; i < 8 * 60; ++i) {
        // Counts changes from hidden to showing. The first message is already up at i = 0 and
        // counts because wasShowing starts false; the second counts only if the strip leaves its
        // state in between.
        if (showing() && !wasShowing) {
            ++shown;
            EXPECT_EQ(text(), "No Connection!");
        }
        wasShowing = showing();
        frames(1);
    }
    EXPECT_EQ(shown, 2);
}

// The answer does not depend on the strip. The two checks together leave a single log line about
// its absence.
TEST_F(MessageStrip, WithoutAStripTheCheckStillAnswers) {
    open(ScriptedWeb::Answer::Online, false);
    EXPECT_TRUE(SystemMessaging::CheckForInternetConnection());
    world.reset();
    open(ScriptedWeb::Answer::Offline, false);
    EXPECT_FALSE(SystemMessaging::CheckForInternetConnection());
    EXPECT_EQ(gametest::countLogLines("no message strip"), 1);
}
