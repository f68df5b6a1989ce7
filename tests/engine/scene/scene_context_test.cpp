// The scene's context: services found by type, filled by whoever runs the
// scene, and a safe "nothing here" for a scene that was given none.
#include <gtest/gtest.h>

#include "engine/scene/scene.hpp"
#include "engine/scene/scene_context.hpp"
#include "tests/engine/scene/scene_fixtures.hpp"

namespace eng::test {
namespace {

// Two services of the kind a module above the scene would declare.
struct Clock {
    double now = 0;
};
struct Greeter {
    virtual ~Greeter() = default;
    virtual std::string greet(const std::string& who) const = 0;
};
struct FakeGreeter final : Greeter {
    std::string greet(const std::string& who) const override { return "zdravo " + who; }
};

// Asks its scene for both services each frame and writes down what it got.
class Visitor : public ComponentOf<Visitor> {
public:
    static constexpr auto kTypeName = "Visitor";
    void update() override {
        const auto* greeter = service<Greeter>();
        const auto* clock = service<const Clock>();
        seen.push_back((greeter ? greeter->greet(gameObject().name()) : "nobody") + " @" +
                       (clock ? std::to_string(static_cast<int>(clock->now)) : "-"));
    }
    std::vector<std::string> seen;
};

TEST(SceneContext, FindsWhatWasProvidedByTypeAndNothingElse) {
    SceneContext c;
    Clock clock{5};
    FakeGreeter greeter;
    EXPECT_EQ(c.find<Clock>(), nullptr);
    c.provide(&clock);
    c.provide<Greeter>(&greeter);
    EXPECT_EQ(c.find<Clock>(), &clock);
    EXPECT_EQ(c.find<const Clock>(), &clock) << "const and non-const name one service";
    EXPECT_EQ(c.find<Greeter>(), &greeter);
    EXPECT_EQ(c.find<FakeGreeter>(), nullptr) << "keyed by the provided type, not the dynamic one";
    Clock later{9};
    c.provide(&later);
    EXPECT_EQ(c.find<Clock>(), &later) << "a second provide replaces the first";
    c.provide<Clock>(nullptr);
    EXPECT_EQ(c.find<Clock>(), nullptr) << "nullptr withdraws";
    EXPECT_EQ(c.find<Greeter>(), &greeter);
}

TEST(SceneContext, ComponentsReachTheirScenesServicesAndAnswerNullOutsideOne) {
    SceneLoop loop;
    Clock clock{3};
    FakeGreeter greeter;
    loop.scene.context().provide(&clock);
    loop.scene.context().provide<Greeter>(&greeter);
    auto& v = loop.scene.create("Ana").addComponent<Visitor>();
    loop.step();
    clock.now = 4;
    loop.step();
    EXPECT_EQ(v.seen, (std::vector<std::string>{"zdravo Ana @3", "zdravo Ana @4"}));

    Scene prefab;   // nobody provided anything
    auto& lone = prefab.create("Mila").addComponent<Visitor>();
    lone.update();
    EXPECT_EQ(lone.seen, (std::vector<std::string>{"nobody @-"}));
    Visitor detached;
    EXPECT_EQ(detached.service<Clock>(), nullptr) << "a component on no object finds nothing";
}

TEST(SceneContext, EachSceneHasItsOwn) {
    Scene a, b;
    Clock clock;
    a.context().provide(&clock);
    EXPECT_EQ(a.context().find<Clock>(), &clock);
    EXPECT_EQ(b.context().find<Clock>(), nullptr);
    EXPECT_EQ(b.sequences(), nullptr);
}

}  // namespace
}  // namespace eng::test
