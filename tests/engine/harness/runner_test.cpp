// The runner in-process: scripted input reaches the world frame by frame,
// object lookups fail as script errors, expects and waits fail with the line
// and the value seen, and the dump is written whatever the outcome.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "engine/core/clock.hpp"
#include "engine/core/files.hpp"
#include "engine/core/log.hpp"
#include "engine/harness/dump_path.hpp"
#include "engine/harness/runner.hpp"
#include "engine/input/input_state.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/platform/keyboard.hpp"
#include "engine/render/camera.hpp"
#include "engine/world/world.hpp"
#include "engine/world/world_of.hpp"

namespace eng {
namespace {

// Notes what the input says in each update.
class Probe : public ComponentOf<Probe> {
public:
    static constexpr const char* kTypeName = "Probe";
    // down and up mark the frame in which the button changes, held lasts as long as it is pressed.
    // back tells whether key 27 went down in this frame.
    struct Seen { int frame; bool down, held, up; Vec2 pointer; int touches; bool back; float wheel; };
    // One entry per update, so its size also tells how many frames a script ran.
    std::vector<Seen> seen;
    std::vector<std::string> calls;
    void update() override {
        // Input is read inside the update because down, up and the wheel last a single frame;
        // after the run they would be gone.
        auto& in = eng::worldOf(*this).input();
        seen.push_back({static_cast<int>(eng::worldOf(*this).time().frame), in.getMouseButtonDown(0), in.getMouseButton(0),
                        in.getMouseButtonUp(0), Vec2(in.mousePosition()), in.touchCount(), in.getKeyDown(27),
                        in.mouseScrollDelta()});
    }
    void onPause() override { calls.push_back("pause"); }
    void onResume() override { calls.push_back("resume"); }
    // Needs the fixture's Later object, which starts inactive, so the lookup has to find inactive
    // objects too.
    void Show() { gameObject().scene().findByPath("Later")->setActive(true); }
    void Throw() { throw std::runtime_error("boom"); }
    // A becomes the parent, which gives the new object the path "A/Fresh" that one of the waits
    // looks for.
    void Make() { gameObject().scene().create("Fresh", gameObject().scene().findByPath("A")); }
    void Destroy() { gameObject().scene().destroy(gameObject().scene().findByPath("Gone")); }
    const MethodTable* methods() const override {
        // Scripts and invoke() reach these methods by name through this table, so a new one must
        // be added here as well. The table is static and outlives the returned pointer's use.
        static const MethodTable t = MethodTable::of<Probe>()
                                         .add("Show", &Probe::Show)
                                         .add("Throw", &Probe::Throw)
                                         .add("Make", &Probe::Make)
                                         .add("Destroy", &Probe::Destroy);
        return &t;
    }
};

// A world with a fixed start time and a save folder of its own. Its objects stand for the
// situations a script line can meet: no collider (Label), inactive (Hidden), a name used twice
// (Dup), behind the camera, on a layer no camera draws, or covered by another collider. There are
// 14 objects, and the dump test expects that number, so adding one here means changing it there.
struct Fixture {
    std::unique_ptr<World> world;
    // Points into the world and is valid only as long as the world is.
    Probe* probe = nullptr;
    // Collects the messages of all runs on this fixture and is not emptied between them.
    std::ostringstream errors;
    std::filesystem::path dir;

    Fixture() {
        Log::setEcho(false);
        // Per process and fixture: CTest runs the cases in parallel processes.
        dir = std::filesystem::temp_directory_path() /
              ("atelier_runner_" + std::to_string(getpid()) + "_" + std::to_string(reinterpret_cast<uintptr_t>(this)));
        std::filesystem::create_directories(dir);
        WorldOptions wo;
        wo.saveDir = dir;
        Platform p;
        // With a fixed start, checks on `now` can name an exact time: it moves on from 10:00:00
        // with the frames that run.
        p.clock = std::make_unique<FixedClock>(DateTime{2026, 12, 23, 10, 0, 0});
        world = std::make_unique<World>(std::move(wo), std::move(p));
        auto& scene = world->scene();
        auto& cam = scene.create("Main Camera");
        cam.setLocalPosition({0, 0, -10});
        // Draws all layers but 7, the layer Unseen is put on below.
        cam.addComponent<Camera>().cullingMask = ~(1u << 7);
        auto& button = scene.create("Button");
        button.addComponent<BoxCollider>();
        probe = &button.addComponent<Probe>();
        scene.create("Label");
        auto& hidden = scene.create("Hidden");
        hidden.addComponent<BoxCollider>();
        hidden.setActive(false);
        auto& later = scene.create("Later");
        later.setActive(false);
        auto& a = scene.create("A");
        scene.create("Dup", &a).addComponent<BoxCollider>();
        auto& b = scene.create("B");
        scene.create("Dup", &b).addComponent<BoxCollider>();
        auto& behind = scene.create("Behind");
        // The camera stands at z -10 and looks towards +z, so z -20 is behind it.
        behind.setLocalPosition({0, 0, -20});
        behind.addComponent<BoxCollider>();
        scene.create("Gone");
        auto& unseen = scene.create("Unseen");
        unseen.setLayer(7);
        unseen.addComponent<BoxCollider>();
        auto& buried = scene.create("Buried");   // wholly behind a nearer collider
        buried.setLocalPosition({3, 0, 0});
        buried.addComponent<BoxCollider>();
        auto& lid = scene.create("Lid");
        lid.setLocalPosition({3, 0, -2});
        // At z -2 the lid stands between the camera and Buried, and with 4 by 4 it is wide enough
        // to hide it. It spans x 1 to 5, so the line from the camera to the origin, where Button
        // is, stays open.
        lid.addComponent<BoxCollider>().size = Vec3(4, 4, 0.1f);
        world->addGameDump([](Json& game) { game["Demo"] = {{"answer", 42}}; });
    }
    // The world goes first, so anything it still does with its save folder happens before the
    // folder is removed.
    ~Fixture() {
        world.reset();
        std::filesystem::remove_all(dir);
    }

    // Runs a script on the world as it stands and returns the exit code. A second call goes on
    // from the frame the first one reached, so frame counts add up within a test. The script name
    // given here is what the expected messages begin with, as in "t.atl:2: ". Without a dump path
    // no dump is asked for.
    int run(const std::string& text, std::filesystem::path dump = {}) {
        RunnerSettings s;
        s.scriptName = "t.atl";
        s.dumpFile = std::move(dump);
        s.errors = &errors;
        ScriptRunner runner(*world, std::move(s));
        return runner.runText(text);
    }
    int64_t frame() const { return world->time().frame; }
};

TEST(Runner, TapPressesAndReleasesOnTheObjectsScreenPoint) {
    Fixture f;
    EXPECT_EQ(f.run("tap \"Button\"\n"), kExitOk) << f.errors.str();
    // A tap takes two frames, because the press and the release each need an update in which they
    // are seen.
    ASSERT_EQ(f.probe->seen.size(), 2u);
    const auto& press = f.probe->seen[0];
    const auto& release = f.probe->seen[1];
    EXPECT_TRUE(press.down);
    EXPECT_TRUE(press.held);
    EXPECT_FALSE(release.held);
    EXPECT_TRUE(release.up);
    // The collider at the origin is the centre of a 1280x720 screen.
    EXPECT_NEAR(press.pointer.x, 640, 0.01);
    EXPECT_NEAR(press.pointer.y, 360, 0.01);
    EXPECT_EQ(f.run("expect obj(\"Button\").screenPoint == [640, 360]\n"), kExitOk) << f.errors.str();
}

TEST(Runner, PointerLinesRunOneFrameEach) {
    Fixture f;
    EXPECT_EQ(f.run("press 10 20\nmove 30 40\nrelease 50 60\n"), kExitOk);
    ASSERT_EQ(f.probe->seen.size(), 3u);
    EXPECT_TRUE(f.probe->seen[0].down);
    EXPECT_TRUE(f.probe->seen[1].held);
    EXPECT_EQ(f.probe->seen[1].pointer, Vec2(30, 40));
    EXPECT_TRUE(f.probe->seen[2].up);
    EXPECT_EQ(f.probe->seen[2].pointer, Vec2(50, 60));

    // Empties the list so that the indexes below count from the start of the drag.
    f.probe->seen.clear();
    EXPECT_EQ(f.run("drag 0 0 100 50 4\n"), kExitOk);
    ASSERT_EQ(f.probe->seen.size(), 6u);   // press, 4 moves, release
    EXPECT_TRUE(f.probe->seen[0].down);
    // Four moves split the way from (0, 0) to (100, 50) evenly, so the first lands a quarter
    // along, at (25, 12.5). The release then gets a frame of its own.
    EXPECT_EQ(f.probe->seen[1].pointer, Vec2(25, 12.5f));
    EXPECT_TRUE(f.probe->seen[4].held);
    EXPECT_EQ(f.probe->seen[5].pointer, Vec2(100, 50));
    EXPECT_TRUE(f.probe->seen[5].up);
}

TEST(Runner, TouchesAndKeysApplyToTheNextFrame) {
    Fixture f;
    // Touch, key and wheel lines run no frame themselves, so all five reach the first `frames 1`
    // together. The second frame shows what does not carry over: the key no longer counts as just
    // pressed, and the wheel is back at 0.
    EXPECT_EQ(f.run("touch 0 began 10 10\ntouch 1 began 20 20\nkey down 27\nwheel 2\nwheel -0.5\nframes 1\nframes 1\n"),
              kExitOk);
    ASSERT_EQ(f.probe->seen.size(), 2u);
    EXPECT_EQ(f.probe->seen[0].touches, 2);
    EXPECT_TRUE(f.probe->seen[0].back);
    EXPECT_FALSE(f.probe->seen[1].back);
    EXPECT_EQ(f.probe->seen[0].wheel, 1.5f);   // the wheel lines of a frame add up
    EXPECT_EQ(f.probe->seen[1].wheel, 0.0f);
}

TEST(Runner, SecondsAndDtSetTheFrameCount) {
    Fixture f;
    EXPECT_EQ(f.run("seconds 1\n"), kExitOk);
    EXPECT_EQ(f.frame(), 60);
    EXPECT_EQ(f.run("dt 0.1\nseconds 1\nseconds 0.05\n"), kExitOk);
    // 60 frames from the first run, 10 for one second at 0.1 s each, and 1 for the 0.05 s, which
    // is half a frame but still runs a whole one: 60 + 10 + 1 = 71.
    EXPECT_EQ(f.frame(), 71);
    // The frames add up to 1 + 1 + 0.1 seconds, which reads as two full seconds after the start.
    EXPECT_EQ(f.run("expect now == \"2026-12-23T10:00:02\"\nexpect frame == 71\n"), kExitOk) << f.errors.str();
}

TEST(Runner, LinesThatCannotRunAreScriptErrors) {
    struct Case { const char* line; const char* why; };
    // The two rows with 1e30 must be refused before the frame count becomes an integer, since
    // converting a double that does not fit is undefined in C++.
    const Case cases[] = {
        {"tap \"Nobody\"", "tap \"Nobody\": the object does not exist"},
        {"press \"Hidden\"", "press \"Hidden\": the object is not active in the hierarchy"},
        {"release \"Label\"", "release \"Label\": the object has no collider"},
        {"tap \"Dup\"", "tap \"Dup\": 2 active objects match"},
        {"tap \"Unseen\"", "tap \"Unseen\": no active camera draws the object's layer"},
        {"tap \"Behind\"", "tap \"Behind\": the object is behind the camera that draws its layer"},
        {"press \"Buried\"", "press \"Buried\": no point of the object's collider is on screen and clear of other colliders"},
        {"expect obj(\"Dup\").name == \"Dup\"", "expect: obj(\"Dup\") matches 2 objects"},
        {"text \"x\"", "text: no on-screen keyboard is open"},
        {"screenshot \"x.png\"", "screenshot needs --render gl"},
        {"seconds 1e30", "seconds: more than 2147483647 frames"},
        {"wait \"A\" active 1e30", "wait: more than 2147483647 frames"},
    };
    for (const auto& c : cases) {
        Fixture f;
        EXPECT_EQ(f.run(std::string("frames 1\n") + c.line + "\nframes 5\n"), kExitScriptError) << c.line;
        EXPECT_NE(f.errors.str().find(std::string("t.atl:2: ") + c.why), std::string::npos) << f.errors.str();
        EXPECT_EQ(f.frame(), 1) << c.line;   // stopped at the bad line
    }
    Fixture f;
    EXPECT_EQ(f.run("tap \"B/Dup\"\n"), kExitOk) << "a path picks one of the two";
}

TEST(Runner, AFailedExpectStopsWithTheLineAndTheValueSeen) {
    Fixture f;
    EXPECT_EQ(f.run("frames 2\n# comment\nexpect frame == 3\nframes 10\n"), kExitFailed);
    EXPECT_EQ(f.frame(), 2);
    EXPECT_NE(f.errors.str().find("t.atl:3: expect failed: expect frame == 3"), std::string::npos) << f.errors.str();
    EXPECT_NE(f.errors.str().find("value seen: 2"), std::string::npos) << f.errors.str();
}

TEST(Runner, WaitRunsFramesUntilTheObjectChanges) {
    Fixture f;
    f.probe->invoke("Show", 0.5);
    EXPECT_EQ(f.run("wait \"Later\" active 2\n"), kExitOk) << f.errors.str();
    // Half a second is 30 frames at 60 a second. The small range leaves open in which frame the
    // call fires and in which the wait notices it.
    EXPECT_GE(f.frame(), 30);
    EXPECT_LE(f.frame(), 32);
    EXPECT_EQ(f.run("wait \"Later\" active\n"), kExitOk);   // already true: no frame
    EXPECT_LE(f.frame(), 32);

    // A new world, so the frame count and the collected errors start from nothing.
    Fixture g;
    EXPECT_EQ(g.run("wait \"Hidden\" active 0.25\n"), kExitFailed);
    // 0.25 s at 60 frames a second is 15: a wait that fails uses up its time and not a frame more.
    EXPECT_EQ(g.frame(), 15);
    EXPECT_NE(g.errors.str().find("t.atl:1: wait failed"), std::string::npos);
    EXPECT_NE(g.errors.str().find("is not active"), std::string::npos);
}

// A wait needs a name some object of the run had: one destroyed before or
// during the wait is inactive, one made during the wait is found, and a name
// nothing ever had is a script error once the wait runs out.
TEST(Runner, WaitKnowsTheObjectsTheRunHad) {
    struct Case {
        const char* script;
        int exit;
        const char* message;   // in the errors, "" for none
    };
    // The two frames after "Destroy" let the removal finish before the wait begins, so those rows
    // test that the name is remembered from earlier in the run. In the rows with "Make" the wait
    // follows at once, and the object has to be picked up after it was made.
    const Case cases[] = {
        {"wait \"Nobody\" inactive 0.5\n", kExitScriptError,
         "t.atl:1: wait \"Nobody\": the object does not exist; no object of the run had that name (0.5 s waited)"},
        {"wait \"Nobody\" active 0.5\n", kExitScriptError, "t.atl:1: wait \"Nobody\": the object does not exist"},
        {"wait \"B/Nobody\" inactive 0.1\n", kExitScriptError, "wait \"B/Nobody\": the object does not exist"},
        {"message \"Button\" \"Destroy\" \"\"\nframes 2\nwait \"Gone\" inactive 0.05\n", kExitOk, ""},
        {"message \"Button\" \"Destroy\" \"\"\nframes 2\nwait \"Gone\" active 0.1\n", kExitFailed,
         "t.atl:3: wait failed: wait \"Gone\" active 0.1\n  after 0.1 s the object no longer exists"},
        {"message \"Button\" \"Make\" \"\"\nwait \"A/Fresh\" active 1\n", kExitOk, ""},
        {"message \"Button\" \"Make\" \"\"\nwait \"Fresh\" inactive 0.2\n", kExitFailed, "is active"},
    };
    for (const auto& c : cases) {
        Fixture f;
        EXPECT_EQ(f.run(c.script), c.exit) << c.script << f.errors.str();
        EXPECT_NE(f.errors.str().find(c.message), std::string::npos) << c.script << f.errors.str();
    }
    // Destroyed while the wait runs: inactive from the frame it is freed.
    Fixture f;
    // 0.25 s is 15 frames, so the wait should hold at about frame 15, well before the 60 it was
    // allowed.
    f.probe->invoke("Destroy", 0.25);
    EXPECT_EQ(f.run("wait \"Gone\" inactive 1\n"), kExitOk) << f.errors.str();
    EXPECT_GE(f.frame(), 15);
    EXPECT_LE(f.frame(), 17);
}

TEST(Runner, MessagesClockAndPause) {
    Fixture f;
    // `clock` has two forms: +3600 moves the time on by an hour, a full date sets it outright. The
    // one frame before it adds a sixtieth of a second, too little to show in a time given in whole
    // seconds.
    const char* script =
        "message \"Button\" \"Show\" \"\"\n"
        "frames 1\n"
        "expect obj(\"Later\").activeInHierarchy == true\n"
        "clock +3600\n"
        "expect now == \"2026-12-23T11:00:00\"\n"
        "clock 2027-01-01T08:30:00\n"
        "expect now == \"2027-01-01T08:30:00\"\n"
        "pause\n"
        "resume\n"
        "expect game.Demo.answer == 42\n";
    EXPECT_EQ(f.run(script), kExitOk) << f.errors.str();
    // The order is checked along with the count: one pause, then one resume.
    EXPECT_EQ(f.probe->calls, (std::vector<std::string>{"pause", "resume"}));
}

TEST(Runner, AnExceptionOutOfAFrameIsNeitherPassNorExpectedFailure) {
    Fixture f;
    auto file = f.dir / "crash.json";
    EXPECT_EQ(f.run("frames 1\nmessage \"Button\" \"Throw\" \"\"\nframes 1\n", file), kExitCrashed);
    EXPECT_NE(f.errors.str().find("t.atl:3: the game stopped with an exception: boom"), std::string::npos)
        << f.errors.str();
    // The dump is written even after a crash, when the state is most needed.
    EXPECT_TRUE(readFile(file));
}

TEST(Runner, TypesIntoTheOpenKeyboard) {
    Fixture f;
    // The keyboard opens with "ab" in it and the script's text is added to that, so the result
    // begins with "abc". The session is kept here to read the text after `keyboard done`.
    auto session = f.world->keyboard().open("ab", false);
    EXPECT_EQ(f.run("text \"c \\\"d\\\"\"\nexpect keyboard.text == \"abc \\\"d\\\"\"\nkeyboard done\n"), kExitOk)
        << f.errors.str();
    EXPECT_EQ(session->text(), "abc \"d\"");
    EXPECT_TRUE(session->done());
}

TEST(Runner, WritesTheDumpAtTheEndWhateverTheOutcome) {
    // One script passes, one fails an expect and one has a bad line. All three stop after frame 3,
    // so the dump must say the same each time.
    for (const char* script : {"frames 3\n", "frames 3\nexpect frame == 0\n", "frames 3\ntap \"Nobody\"\n"}) {
        Fixture f;
        auto file = f.dir / "out" / "dump.json";
        std::filesystem::create_directories(file.parent_path());
        f.run(script, file);
        auto text = readFile(file);
        ASSERT_TRUE(text) << script;
        auto dump = Json::parse(*text);
        EXPECT_EQ(dump["frame"], 3) << script;
        EXPECT_EQ(dump["game"]["Demo"]["answer"], 42);
    }
}

TEST(Runner, DumpShowsTheSaveFolderAndObjects) {
    Fixture f;
    ASSERT_TRUE(writeFileAtomic(f.dir / "Note.txt", "hello\n"));
    // The first byte, 0x89, cannot begin a UTF-8 character, so the dump gives no text for this
    // file, only its size of 8 bytes.
    ASSERT_TRUE(writeFileAtomic(f.dir / "Photo.png", "\x89PNG...."));
    // `== null` also holds for a path that finds nothing, so these lines do not tell a null in the
    // dump from a key that is not there.
    const char* script =
        "expect files[\"Note.txt\"].text == \"hello\\n\"\n"
        "expect files[\"Note.txt\"].size == 6\n"
        "expect files[\"Photo.png\"].text == null\n"
        "expect files[\"Photo.png\"].size == 8\n"
        "expect obj(\"A/Dup\").path == \"A/Dup\"\n"
        "expect obj(\"Hidden\").active == false\n"
        "expect obj(\"Label\").screenPoint == null\n"
        "expect obj(\"Buried\").screenPoint == null\n"
        "expect obj(\"Main Camera\").position == [0, 0, -10]\n"
        "expect obj(\"Main Camera\").camera.fieldOfView == 60\n"
        "expect obj(\"Button\").components == [\"BoxCollider\", \"Probe\"]\n"
        "expect objects.length == 14\n"
        "expect screen == [1280, 720]\n"
        "expect host.calls.length == 0\n";
    EXPECT_EQ(f.run(script), kExitOk) << f.errors.str();
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

// An expect reads the same values as the written dump: screen points by
// name, by index from either end and as a whole object's key, and the
// top-level parts.
TEST(Runner, ExpectsSeeTheScreenPointsOfTheDump) {
    Fixture f;
    const auto file = f.dir / "full.json";
    // No frame runs here or in the second script, so the world the expects read is still the one
    // that was written.
    ASSERT_EQ(f.run("dump \"" + file.string() + "\"\n"), kExitOk) << f.errors.str();
    const Json full = Json::parse(*readFile(file));
    const Json& objects = full["objects"];
    std::string script;
    int withPoint = 0;
    for (size_t i = 0; i < objects.size(); ++i) {
        const auto point = objects[i].find("screenPoint");
        // An object without a point may lack the key in the file. Expecting null covers that case,
        // because `== null` holds when nothing is found.
        const std::string want = point == objects[i].end() ? "null" : point->dump();
        withPoint += point != objects[i].end();
        // Position i of n is also i - n: with 14 objects the first is -14 and the last -1. The
        // sizes are made signed first, as the result is negative and would wrap in size_t.
        const std::string fromEnd = std::to_string(static_cast<long>(i) - static_cast<long>(objects.size()));
        script += "expect objects[" + std::to_string(i) + "].screenPoint == " + want + "\n";
        script += "expect objects[" + fromEnd + "].screenPoint == " + want + "\n";
        // Uses the path rather than the name, since "Dup" alone matches two objects and would be a
        // script error.
        script += "expect obj(\"" + objects[i]["path"].get<std::string>() + "\")[\"screenPoint\"] == " + want + "\n";
    }
    // Without this, a dump with no screen points at all would pass, as each generated line would
    // just compare null with null.
    EXPECT_GE(withPoint, 3);   // the button, the twins and what stands behind nothing
    // Each top-level value an expect makes on its own is the dump's.
    for (const char* key : {"frame", "screen", "logDropped", "render.drawCalls", "game.Demo.answer", "keyboard.open",
                            "audio.played", "host.calls"}) {
        std::string error;
        const PathValue value = evaluatePath(*parseDumpPath(key, error), full);
        ASSERT_TRUE(value.found) << key;
        // The value read from the file goes into the script as JSON text, so the live expect has
        // to arrive at what was written.
        script += std::string("expect ") + key + " == " + value.value.dump() + "\n";
    }
    // One run checks all the generated lines and stops at the first that fails, so the script is
    // printed along with the errors.
    EXPECT_EQ(f.run(script), kExitOk) << f.errors.str() << script;
}

}  // namespace
}  // namespace eng
