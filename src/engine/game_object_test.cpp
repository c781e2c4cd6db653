/*
 * Checks the object tree through a fixture's engine: lookup by name and path, sibling order,
 * component queries, transforms and templates. The tests build small trees with CreateObject,
 * change them and compare what the tree reports. Several call Destroy and look again without
 * stepping a frame, because a destroyed object must drop out of lookups and counts at once while
 * its memory waits for the frame's end. Templates are registered through static functions rather
 * than through the engine, so the template tests also unregister their names before they end.
 */
#include "engine/game_object.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/template_registry.h"
#include "testing/engine_fixture.h"

namespace dobon::engine {
namespace {

using ::testing::ElementsAre;

class GameObjectTest : public testing::EngineFixture {};

struct Label : Component {
  std::string text;
};
struct Button : Component {};
struct FancyButton : Button {};

// Looks up a named child in Awake, as components of templates do.
struct FindsChildOnAwake : Component {
  void Awake() override { found = Owner().Find("body/title") != nullptr; }
  bool found = false;
};

// Two objects share the name OK, one under Body and one directly under Popup, so each lookup shows
// which one it prefers. A path given to an object starts at its children, while a path given to
// the engine starts at a root object's name.
TEST_F(GameObjectTest, FindByNameAndPath) {
  GameObject* root = engine.CreateObject("Canvas");
  GameObject* popup = engine.CreateObject("Popup", root);
  GameObject* body = engine.CreateObject("Body", popup);
  GameObject* ok = engine.CreateObject("OK", body);
  GameObject* other_ok = engine.CreateObject("OK", popup);
  body->SetActive(false);

  EXPECT_EQ(root->Find("Popup/Body/OK"), ok) << "inactive objects are found by path";
  EXPECT_EQ(engine.Find("Canvas/Popup/OK"), other_ok);
  EXPECT_EQ(popup->FindChild("OK"), other_ok);
  // Body was created before the second OK, so a depth-first walk enters Body and meets its OK
  // first. A breadth-first walk would return other_ok instead.
  EXPECT_EQ(root->FindDescendant("OK"), ok) << "depth first";
  EXPECT_EQ(engine.Find("Canvas"), root);
  // Paths are split strictly: a leading, trailing or doubled slash leaves an empty part, which
  // matches nothing rather than being skipped.
  for (const char* bad : {"", "Popup/", "/Popup", "Popup//OK", "Popup/Nope", "Nope"}) {
    EXPECT_EQ(root->Find(bad), nullptr) << bad;
  }
  Destroy(ok);
  EXPECT_EQ(root->Find("Popup/Body/OK"), nullptr) << "dead objects are not found";
}

TEST_F(GameObjectTest, ChildrenOrderAndSiblingIndex) {
  GameObject* list = engine.CreateObject("list");
  GameObject* a = engine.CreateObject("a", list);
  GameObject* b = engine.CreateObject("b", list);
  GameObject* c = engine.CreateObject("c", list);
  // Reads the order anew at each call, so one lambda serves before and after every move.
  auto names = [&] {
    std::vector<std::string> out;
    for (GameObject* o : list->Children()) out.push_back(o->Name());
    return out;
  };
  c->SetAsFirstSibling();
  EXPECT_THAT(names(), ElementsAre("c", "a", "b"));
  // The index is the place the object has after the move. From c, a, b, taking c out leaves a, b,
  // and putting it back at 1 gives a, c, b.
  c->SetSiblingIndex(1);
  EXPECT_THAT(names(), ElementsAre("a", "c", "b"));
  a->SetAsLastSibling();
  EXPECT_THAT(names(), ElementsAre("c", "b", "a"));
  EXPECT_EQ(b->SiblingIndex(), 1u);

  Destroy(c);  // dead children no longer count, though they wait for the frame's end
  EXPECT_EQ(list->ChildCount(), 2u);
  EXPECT_EQ(list->Child(0), b);
  EXPECT_EQ(a->SiblingIndex(), 1u);
  EXPECT_EQ(list->Child(2), nullptr);
  // The index counts living siblings, though the dead c has not yet been cleared away. The step
  // below then checks that clearing it leaves the order of the others alone.
  a->SetSiblingIndex(0);
  EXPECT_THAT(names(), ElementsAre("a", "b"));
  engine.Step(kFrame);
  EXPECT_THAT(names(), ElementsAre("a", "b"));
}

// A sibling call on an object already taken out of the root list must not put it back. The roots
// start as keep, doomed and host; a call that inserted doomed again would leave three of them, or
// the wrong one in second place.
TEST_F(GameObjectTest, SiblingOrderOfATornDownObjectIsIgnored) {
  struct Reorders : Component {
    void Update() override {
      GameObject* doomed = GetEngine().Find("doomed");
      // Update runs again in the second frame, when doomed is no longer found, so the removal
      // happens once.
      if (!doomed) return;
      DestroyImmediate(doomed);  // out of the root list at once
      doomed->SetSiblingIndex(0);
      doomed->SetAsLastSibling();
      doomed->SetAsFirstSibling();
    }
  };
  GameObject* keep = engine.CreateObject("keep");
  engine.CreateObject("doomed");
  engine.CreateObject("host")->AddComponent<Reorders>();
  StepFrames(2);
  ASSERT_EQ(engine.RootObjects().size(), 2u);
  EXPECT_EQ(engine.RootObjects()[0], keep);
  EXPECT_EQ(engine.RootObjects()[1]->Name(), "host");
}

// Covers the search directions: the object itself, its subtree and its parents. Subtree searches
// skip inactive objects unless true is passed, which is why hidden_button shows up in just one of
// the two lists.
TEST_F(GameObjectTest, GetComponentsByType) {
  GameObject* root = engine.CreateObject("root");
  GameObject* child = engine.CreateObject("child", root);
  GameObject* hidden = engine.CreateObject("hidden", root);
  hidden->SetActive(false);
  auto* fancy = child->AddComponent<FancyButton>();
  auto* hidden_button = hidden->AddComponent<Button>();
  auto* label = root->AddComponent<Label>();

  EXPECT_EQ(root->GetComponent<Label>(), label);
  EXPECT_EQ(root->GetComponent<Button>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Button>(), fancy) << "derived types match";
  EXPECT_THAT(root->GetComponentsInChildren<Button>(), ElementsAre(fancy));
  EXPECT_THAT(root->GetComponentsInChildren<Button>(true), ElementsAre(fancy, hidden_button));
  EXPECT_EQ(fancy->GetComponent<Button>(), fancy);
  EXPECT_EQ(child->GetComponentInParent<Label>(), label);
  auto* second = root->AddComponent<Label>();
  EXPECT_THAT(root->GetComponents<Label>(), ElementsAre(label, second));
  // A destroyed component stops matching at once, so the next one of the same type takes its place
  // without a frame in between.
  Destroy(label);
  EXPECT_EQ(root->GetComponent<Label>(), second);
}

// A child's local position is scaled, then rotated, then moved by its parent. Here (1,0,0) is
// scaled by 2 to (2,0,0), turned by 90 degrees to (0,2,0) and moved to (10,2,0). The z angles add
// up to 120.
TEST_F(GameObjectTest, WorldTransformFollowsParents) {
  GameObject* parent = engine.CreateObject("parent");
  GameObject* child = engine.CreateObject("child", parent);
  Transform& p = parent->GetTransform();
  Transform& c = child->GetTransform();
  p.SetLocalPosition({10, 0, 0});
  p.SetLocalEulerAngles({0, 0, 90});
  p.SetLocalScale({2, 2, 2});
  c.SetLocalPosition({1, 0, 0});
  c.SetLocalEulerAngles({0, 0, 30});

  EXPECT_TRUE(ApproxEqual(c.Position(), {10, 2, 0}));
  EXPECT_TRUE(ApproxEqual(c.EulerAngles(), {0, 0, 120}));
  EXPECT_TRUE(ApproxEqual(c.LossyScale(), {2, 2, 2}));
  EXPECT_TRUE(ApproxEqual(p.InverseTransformPoint(c.Position()), c.LocalPosition()));

  // Setting a world position works the same steps backwards: (10,4,0) less the parent's position
  // is (0,4,0), turned back it is (4,0,0), and divided by the scale of 2 it is (2,0,0).
  c.SetPosition({10, 4, 0});
  EXPECT_TRUE(ApproxEqual(c.LocalPosition(), {2, 0, 0}));

  // Reparenting keeps the local transform unless asked to keep the world one.
  GameObject* other = engine.CreateObject("other");
  // The new parent has an untouched transform, so keeping the world transform means the old
  // parent's scale of 2 must move into the child's local scale.
  ASSERT_TRUE(child->SetParent(other, true));
  EXPECT_TRUE(ApproxEqual(c.Position(), {10, 4, 0}));
  EXPECT_TRUE(ApproxEqual(c.LocalScale(), {2, 2, 2}));
  // Without the flag the local values stay as they are, here (10,4,0), and the world position
  // changes with the new parent.
  ASSERT_TRUE(child->SetParent(parent));
  EXPECT_TRUE(ApproxEqual(c.LocalPosition(), {10, 4, 0}));
  EXPECT_FALSE(parent->SetParent(child)) << "no cycles";
}

// Right angles on all three axes make the order visible. Turning (0,0,1) by x, then y, then z
// would end at (1,0,0) instead of (0,-1,0).
TEST_F(GameObjectTest, EulerAnglesApplyZThenXThenY) {
  // z first, then x, then y: (0,0,1) is turned by z=90 (no change), x=90 to (0,-1,0),
  // y=90 (no change for a vertical vector).
  const Quaternion q = Quaternion::Euler({90, 90, 90});
  EXPECT_TRUE(ApproxEqual(q * Vec3{0, 0, 1}, {0, -1, 0}));
  // (1,0,0): z=90 to (0,1,0); x=90 to (0,0,1); y=90 to (1,0,0).
  EXPECT_TRUE(ApproxEqual(q * Vec3{1, 0, 0}, {1, 0, 0}));
  // Different angle triples can describe the same rotation, so the round trip is judged by where
  // it takes a vector, not by comparing the angles themselves.
  for (Vec3 e : {Vec3{10, 20, 30}, Vec3{350, 200, 5}, Vec3{0, 45, 0}}) {
    const Vec3 back = Quaternion::Euler(e).EulerAngles();
    EXPECT_TRUE(
        ApproxEqual(Quaternion::Euler(back) * Vec3{1, 2, 3}, Quaternion::Euler(e) * Vec3{1, 2, 3}));
  }
  EXPECT_TRUE(ApproxEqual(Quaternion::Euler({10, 20, 30}).EulerAngles(), {10, 20, 30}, 1e-3f));
}

TEST_F(GameObjectTest, TemplateKeepsLocalTransformAndWakesWhenComplete) {
  TemplateRegistry::Register("Card", [](GameObject& root) {
    root.GetTransform().SetLocalPosition({1, 2, 0});
    root.GetTransform().SetLocalEulerAngles({0, 0, 45});
    root.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    // The component is added before body and title exist, so an Awake run at this point would
    // leave found false. Waking has to wait until the builder has returned.
    root.AddComponent<FindsChildOnAwake>();
    GameObject* body = root.GetEngine().CreateObject("body", &root);
    root.GetEngine().CreateObject("title", body)->AddComponent<Label>()->text = "hello";
    return true;
  });
  GameObject* table = engine.CreateObject("table");
  table->GetTransform().SetLocalPosition({100, 0, 0});

  GameObject* card = TemplateRegistry::Instantiate("Card", table);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->Parent(), table);
  EXPECT_EQ(card->Name(), "Card");
  EXPECT_TRUE(ApproxEqual(card->GetTransform().LocalPosition(), {1, 2, 0}));
  EXPECT_TRUE(ApproxEqual(card->GetTransform().LocalEulerAngles(), {0, 0, 45}, 1e-3f));
  EXPECT_TRUE(ApproxEqual(card->GetTransform().LocalScale(), {0.5f, 0.5f, 1}));
  // The table is neither rotated nor scaled, so its position is simply added: (100,0,0) plus
  // (1,2,0).
  EXPECT_TRUE(ApproxEqual(card->GetTransform().Position(), {101, 2, 0}));
  EXPECT_TRUE(card->GetComponent<FindsChildOnAwake>()->found)
      << "Awake runs once the whole tree exists";

  // The typed form returns the component on the new instance rather than the object. The count of
  // 2 below is this card and the first one.
  auto* finder = TemplateRegistry::Instantiate<FindsChildOnAwake>("Card", table);
  ASSERT_NE(finder, nullptr);
  EXPECT_EQ(table->ChildCount(), 2u);
  EXPECT_EQ(TemplateRegistry::Instantiate<Button>("Card", table), nullptr);
  EXPECT_EQ(table->ChildCount(), 2u) << "an instance without the component is discarded";
  TemplateRegistry::Unregister("Card");
}

TEST_F(GameObjectTest, TemplateFailuresReturnNull) {
  TemplateRegistry::Register("Broken", [](GameObject& root) {
    // The child made before the failure shows that the half-built tree is thrown away too: parent
    // must end up with no children.
    root.GetEngine().CreateObject("part", &root);
    return false;
  });
  TemplateRegistry::Register("Throws", [](GameObject&) -> bool { throw std::runtime_error("x"); });
  GameObject* parent = engine.CreateObject("parent");
  EXPECT_EQ(TemplateRegistry::Instantiate("Broken", parent), nullptr);
  EXPECT_EQ(TemplateRegistry::Instantiate("Throws", parent), nullptr);
  // The list of unknown names outlives a single test, so it is emptied first to keep names asked
  // for elsewhere out of the comparison below.
  TemplateRegistry::ClearUnknownAsked();
  EXPECT_EQ(TemplateRegistry::Instantiate("Unknown", parent), nullptr);
  EXPECT_EQ(TemplateRegistry::Instantiate<Button>("Unknown", parent), nullptr);
  EXPECT_EQ(parent->ChildCount(), 0u);
  // Only the name nobody registered is noted, once, for a tour to name.
  EXPECT_EQ(TemplateRegistry::UnknownAsked(), std::vector<std::string>{"Unknown"});
  TemplateRegistry::ClearUnknownAsked();
  Destroy(parent);
  TemplateRegistry::Register("Fine", [](GameObject&) { return true; });
  EXPECT_EQ(TemplateRegistry::Instantiate("Fine", parent), nullptr) << "dead parent";
  // Five calls above return null but three errors are expected, so a null result does not always
  // come with an error of its own.
  EXPECT_EQ(errors.size(), 3u);
  TemplateRegistry::Unregister("Broken");
  TemplateRegistry::Unregister("Throws");
  TemplateRegistry::Unregister("Fine");
}

}  // namespace
}  // namespace dobon::engine
