// The object tree: instantiate, finds, parenting and transforms, messages.
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/log.hpp"
#include "scene_fixtures.hpp"

namespace eng::test {
namespace {

// Builds small object trees in Scene values and checks what the tree reports after each change:
// copies, lookups, transforms, reparenting, messages and typed walks. makeHolder supplies a
// three-level fixture, while Recorder components note what reaches them in a Trace owned by the
// test. Each Trace is declared before the scene whose components hold its address, so it outlives
// them. For typed walks, walked() joins the ids of Tagged components into one string, which shows
// both who was visited and in what order. Vectors are compared per axis within 1e-4, since
// rotations leave small rounding errors.
void expectNear(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// "Holder" (tag "T", layer 3, moved) > "Mesh" (hidden, with a Recorder pointing at "Holder/Mesh/Tip") > "Tip"
GameObject& makeHolder(Scene& scene, Trace& trace) {
    GameObject& holder = scene.create("Holder");
    holder.setTag("T");
    holder.setLayer(3);
    holder.setLocalPosition({1, 2, 3});
    // Rotation and scale differ from their defaults so that a copy which dropped either of them
    // would show.
    holder.setLocalEulerAngles({0, 90, 0});
    holder.setLocalScale({2, 2, 2});
    GameObject& mesh = scene.create("Mesh", &holder);
    // Only Mesh's own flag is cleared. Tip keeps its flag but counts as hidden through its parent,
    // until Mesh is switched on again.
    mesh.setActive(false);
    mesh.setLocalPosition({0, 1, 0});
    GameObject& tip = scene.create("Tip", &mesh);
    auto& r = mesh.addComponent<Recorder>(&trace, "r");
    r.value = 5;
    // The pointer stays inside the Holder subtree, so a copy has a matching object of its own to
    // point at.
    r.target = &tip;
    return holder;
}

// Source and copy live in two different scenes, so the checks also cover the move from one scene
// to the other.
TEST(SceneTree, InstantiateIsADeepIndependentCopy) {
    Trace trace;
    Scene prefabs;   // no world, like a prefab held by resources
    GameObject& original = makeHolder(prefabs, trace);
    Scene scene;
    GameObject& parent = scene.create("Parent");
    parent.setLocalPosition({10, 0, 0});
    GameObject& copy = scene.instantiate(original, &parent);

    EXPECT_EQ(&copy.scene(), &scene);
    EXPECT_EQ(copy.parent(), &parent);
    EXPECT_EQ(copy.name(), "Holder");
    EXPECT_EQ(copy.tag(), "T");
    EXPECT_EQ(copy.layer(), 3);
    expectNear(copy.localPosition(), {1, 2, 3});   // local transform kept, under the new parent
    // The parent is only shifted, not turned or scaled, so world is a plain sum: 10+1, 0+2, 0+3.
    expectNear(copy.position(), {11, 2, 3});
    expectNear(copy.localScale(), {2, 2, 2});
    // The dot product of two unit quaternions is 1 when they are equal, so one number compares the
    // whole rotation.
    EXPECT_NEAR(glm::dot(copy.localRotation(), original.localRotation()), 1.0f, 1e-5f);

    GameObject* mesh = copy.find("Mesh");
    ASSERT_NE(mesh, nullptr);
    EXPECT_FALSE(mesh->activeSelf());
    auto* r = mesh->getComponent<Recorder>();
    auto* originalR = original.find("Mesh")->getComponent<Recorder>();
    ASSERT_NE(r, nullptr);
    // The copy must own a separate Recorder; a shared one would make the value checks further down
    // pass or fail together.
    EXPECT_NE(r, originalR);
    EXPECT_EQ(&r->gameObject(), mesh);
    EXPECT_EQ(r->value, 5);
    EXPECT_EQ(r->target, copy.find("Mesh/Tip"));   // points into the copy, not the original
    // The copied Recorder sits on a hidden object, and instantiating must not awaken it.
    EXPECT_FALSE(r->awoken());

    // From here the copy is changed in four ways: its name, a child's transform, a component field
    // and a grandchild's name. The original is then read back to show that none of them leaked.
    copy.setName("Renamed");
    mesh->setLocalPosition({9, 9, 9});
    r->value = 7;
    copy.find("Mesh/Tip")->setName("Other");
    EXPECT_EQ(original.name(), "Holder");
    expectNear(original.find("Mesh")->localPosition(), {0, 1, 0});
    EXPECT_EQ(originalR->value, 5);
    EXPECT_NE(original.find("Mesh/Tip"), nullptr);
    // The copy went to the other scene only; the source scene still has its single root.
    EXPECT_EQ(prefabs.roots().size(), 1u);
}

TEST(SceneTree, FindByPathSeesHiddenObjectsFindByNameOnlyActiveOnes) {
    Trace trace;
    Scene scene;
    makeHolder(scene, trace);
    GameObject& visible = scene.create("Tip");   // a second "Tip", active, later in scene order

    EXPECT_EQ(scene.findByPath("Holder/Mesh/Tip"), scene.roots()[0]->find("Mesh/Tip"));
    // Without this check the line before could pass with null on both sides.
    EXPECT_NE(scene.findByPath("Holder/Mesh/Tip"), nullptr);
    EXPECT_EQ(scene.findByPath("Holder/Nope"), nullptr);
    EXPECT_EQ(scene.findByPath(""), nullptr);
    EXPECT_EQ(scene.find("Tip"), &visible);   // the hidden one under "Mesh" is skipped
    EXPECT_EQ(scene.find("Mesh"), nullptr);
    EXPECT_EQ(scene.findWithTag("T"), scene.roots()[0].get());

    // Tip's own flag was never cleared, so showing Mesh makes Tip active too. Scene order goes
    // down through Holder before reaching the second root, so the nested Tip now wins.
    scene.findByPath("Holder/Mesh")->setActive(true);
    EXPECT_EQ(scene.find("Tip"), scene.findByPath("Holder/Mesh/Tip"));   // first in scene order now
    // Hiding a root hides what it carries, so both tag searches lose it: one gives null, the other
    // an empty list.
    scene.roots()[0]->setActive(false);
    EXPECT_EQ(scene.findWithTag("T"), nullptr);
    EXPECT_EQ(scene.findAllWithTag("T").size(), 0u);
}

// The first "A" has no child "B". A search that settled on the first matching name would return
// null here, so it has to go back and try the next sibling.
TEST(SceneTree, PathFindTriesLaterSiblingsOfTheSameName) {
    Scene scene;
    GameObject& root = scene.create("Root");
    scene.create("A", &root);
    GameObject& secondA = scene.create("A", &root);
    GameObject& b = scene.create("B", &secondA);
    EXPECT_EQ(root.find("A/B"), &b);
    EXPECT_EQ(scene.findByPath("Root/A/B"), &b);
    EXPECT_EQ(b.path(), "Root/A/B");
    // Sibling indexes start at zero and count same-named siblings separately. The path shows names
    // only, so it cannot tell the two "A" objects apart.
    EXPECT_EQ(secondA.siblingIndex(), 1);
}

TEST(SceneTree, WorldTransformIsParentWorldTimesLocal) {
    Scene scene;
    GameObject& parent = scene.create("P");
    parent.setLocalPosition({1, 2, 3});
    parent.setLocalEulerAngles({0, 90, 0});
    parent.setLocalScale({2, 2, 2});
    GameObject& child = scene.create("C", &parent);
    child.setLocalPosition({1, 0, 0});
    // +X turned 90 degrees about Y points to -Z; scaled by 2.
    expectNear(child.position(), {1, 2, 1});
    expectNear(child.lossyScale(), {2, 2, 2});
    // inverseTransformPoint undoes shift, turn and scale, and gives back the child's local
    // position.
    expectNear(parent.inverseTransformPoint(child.position()), {1, 0, 0});
    // setPosition takes a world position and must solve for the local one. Here (5,5,5) less the
    // parent's (1,2,3) is (4,3,2); turned back and halved, that is a local position of (-1, 1.5,
    // 2).
    child.setPosition({5, 5, 5});
    expectNear(child.position(), {5, 5, 5});
    // The matrix has to agree with position(). The w of 1 makes its translation count.
    expectNear(child.localToWorld() * Vec4(0, 0, 0, 1), {5, 5, 5});
    child.setEulerAngles({0, 0, 0});
    expectNear(child.eulerAngles(), {0, 0, 0});
    // To cancel the parent's 90 degrees the child needs -90 locally, which reads back as 270.
    expectNear(child.localEulerAngles(), {0, 270, 0});
    // The local angle goes from 270 to 315; with the parent's 90 that makes 405, read back as 45.
    child.rotate({0, 1, 0}, 45);
    expectNear(child.eulerAngles(), {0, 45, 0});
}

TEST(SceneTree, SetParentKeepsTheWorldOrTheLocalTransform) {
    Scene scene;
    GameObject& parent = scene.create("P");
    parent.setLocalPosition({10, 0, 0});
    parent.setLocalEulerAngles({0, 90, 0});
    parent.setLocalScale({2, 2, 2});
    GameObject& a = scene.create("A");
    a.setLocalPosition({1, 2, 3});
    a.setLocalScale({4, 4, 4});
    GameObject& b = scene.create("B");
    b.setLocalPosition({1, 2, 3});

    // Keeping the world transform means new local values: the position becomes (-1.5, 1, -4.5) and
    // the scale 4/2 = 2, while the local rotation cancels the parent's turn.
    a.setParent(&parent, true);
    EXPECT_EQ(a.parent(), &parent);
    expectNear(a.position(), {1, 2, 3});
    expectNear(a.lossyScale(), {4, 4, 4});
    expectNear(a.eulerAngles(), {0, 0, 0});

    // Keeping the local transform lets the object jump in the world: (1,2,3) doubled is (2,4,6),
    // turned is (6,4,-2), and shifted by 10 is (16,4,-2).
    b.setParent(&parent, false);
    expectNear(b.localPosition(), {1, 2, 3});
    expectNear(b.position(), parent.transformPoint({1, 2, 3}));

    // Without a second argument the world transform is kept. The detached object joins the end of
    // the root list, after "P".
    a.setParent(nullptr);
    EXPECT_EQ(a.parent(), nullptr);
    expectNear(a.position(), {1, 2, 3});
    EXPECT_EQ(scene.roots().back().get(), &a);
}

TEST(SceneTree, SetParentRefusesACycle) {
    // The log is shared by the whole program: it is cleared so that the count below starts at
    // zero, and echo is turned back on at the end for later tests.
    Log::setEcho(false);
    Log::clear();
    Scene scene;
    GameObject& a = scene.create("A");
    GameObject& b = scene.create("B", &a);
    // A parent placed under its own child would cut both off from the roots. The call leaves both
    // links as they were and logs one line.
    a.setParent(&b);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
    EXPECT_EQ(Log::lines().size(), 1u);
    Log::setEcho(true);
}

TEST(SceneTree, MessagesReachEveryComponentWithTheMethod) {
    Trace trace;
    Scene scene;
    GameObject& o = scene.create("O");
    auto& r1 = o.addComponent<Recorder>(&trace, "r1");
    auto& r2 = o.addComponent<Recorder>(&trace, "r2");
    // Disabling a component does not shut it off from messages: r2 still answers the ping.
    r2.setEnabled(false);
    EXPECT_TRUE(o.sendMessage("Ping"));
    EXPECT_EQ(trace, (Trace{"r1 ping", "r2 ping"}));
    // The result tells whether some component had the method, so an unknown name gives false.
    EXPECT_FALSE(o.sendMessage("NoSuchMethod"));

    struct Case { Arg arg; int value; std::string text; };
    // Numbers are read from the start of a text, so "12abc" gives 12. Values beyond int stop at
    // its limits, floats lose their fraction towards zero (-2.5 gives -2), and an empty argument
    // gives 0 and an empty text.
    const Case cases[] = {{Arg{42}, 42, "42"},
                          {Arg{std::string("17")}, 17, "17"},
                          {Arg{std::string("12abc")}, 12, "12abc"},
                          {Arg{std::string("99999999999")}, std::numeric_limits<int>::max(), "99999999999"},
                          {Arg{std::string("-99999999999")}, std::numeric_limits<int>::min(), "-99999999999"},
                          {Arg{2.5f}, 2, "2.5"},
                          {Arg{-2.5f}, -2, "-2.5"},
                          {Arg{1e10f}, std::numeric_limits<int>::max(), "1e+10"},
                          {Arg{}, 0, ""}};
    for (const auto& c : cases) {
        EXPECT_TRUE(o.sendMessage("SetValue", c.arg));
        EXPECT_TRUE(o.sendMessage("SetText", c.arg));
        EXPECT_EQ(r1.value, c.value);
        EXPECT_EQ(r1.text, c.text);
        EXPECT_EQ(argToString(c.arg), c.text);
    }
    // Lookup by type name returns the first component added when there are several.
    EXPECT_EQ(o.getComponent("Recorder"), &r1);
    EXPECT_EQ(o.getComponents<Recorder>().size(), 2u);
}

}  // namespace
}  // namespace eng::test

namespace eng::test {
namespace {

class Tagged : public ComponentOf<Tagged> {
public:
    static constexpr auto kTypeName = "Tagged";
    // In the initializer the outer id is the member and the inner one the parameter, which is
    // moved from.
    explicit Tagged(std::string id = {}) : id(std::move(id)) {}
    std::string id;
};

std::string walked(const Scene& scene) {
    std::string out;
    scene.forEach<Tagged>([&](Tagged& t) { out += t.id; });
    return out;
}

// The per-type lists behind forEach follow every change of the tree.
TEST(SceneTree, ForEachOfATypeFollowsTheTree) {
    Scene scene;
    GameObject& a = scene.create("A");
    a.addComponent<Tagged>("a");
    GameObject& b = scene.create("B", &a);
    b.addComponent<Recorder>(nullptr, "not a Tagged");
    EXPECT_EQ(walked(scene), "a");
    b.addComponent<Tagged>("b");
    EXPECT_EQ(walked(scene), "ab") << "a component added";
    a.setActive(false);
    EXPECT_EQ(walked(scene), "") << "a hidden parent";
    a.setActive(true);
    GameObject& c = scene.create("C");
    c.addComponent<Tagged>("c");
    // B moves from under A to under C, so the order becomes A, C, B. A list kept in the order of
    // adding would still give "abc".
    b.setParent(&c);
    EXPECT_EQ(walked(scene), "acb") << "scene order after a move";
    scene.destroy(&a);
    // destroy is followed by a flush, which does the freeing. B survives because it was moved
    // under C beforehand.
    scene.flushDestroyed();
    EXPECT_EQ(walked(scene), "cb") << "a freed object";
}

TEST(SceneTree, ObjectsMadeDuringAWalkJoinTheNextOne) {
    Scene scene;
    scene.create("A").addComponent<Tagged>("a");
    std::string inner;
    // The callback adds a Tagged each time it runs. If the walk also visited the new ones, it
    // would keep making more and not end.
    scene.forEach<Tagged>([&](Tagged&) {
        scene.create("New").addComponent<Tagged>("n");
        // The nested walk starts after "n" was added, yet must not see it while the outer walk is
        // still going.
        inner = walked(scene);
    });
    EXPECT_EQ(inner, "a") << "a walk inside a walk of the same type";
    EXPECT_EQ(walked(scene), "an");
}

}  // namespace
}  // namespace eng::test
