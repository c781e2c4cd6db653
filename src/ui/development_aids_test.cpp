/*
 * Tests two helpers for building the menu scene: components that remove their own object when the
 * scene loads, and a sorter that puts an object's children into the order of a name list and logs
 * what it did.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "testing/engine_fixture.h"
#include "ui/editor_only.h"
#include "ui/menu_scene_hierarchy_line_up.h"

namespace dobon::ui {
namespace {

class DevelopmentAidsTest : public testing::EngineFixture {};

TEST_F(DevelopmentAidsTest, EditingOnlyObjectsAreGoneFromTheFirstFrame) {
  engine.Scenes().Register("menu", [](engine::Engine& e) {
    e.CreateObject("_FOR_EDIT_")->AddComponent<EditorOnly>();
    e.CreateObject("debug")->AddComponent<debug>();
    engine::GameObject* page = e.CreateObject("0101_home");
    e.CreateObject("guide", page)->AddComponent<EditorOnly>();
  });
  ASSERT_TRUE(engine.Scenes().Load("menu"));
  // No frame has been stepped yet, so the objects must already be gone when Load returns.
  EXPECT_EQ(engine.Find("_FOR_EDIT_"), nullptr);
  EXPECT_EQ(engine.Find("debug"), nullptr);
  EXPECT_EQ(engine.Find("0101_home/guide"), nullptr);
  EXPECT_NE(engine.Find("0101_home"), nullptr);
  StepFrames(1);
  // Of the three root objects only the page is left; "guide" was its child and is not counted.
  EXPECT_EQ(engine.RootObjects().size(), 1u);
}

TEST_F(DevelopmentAidsTest, LineUpOrdersTopLevelObjectsBackToFront) {
  engine::GameObject* root = engine.CreateObject("root");
  for (const char* name : {"Indicator", "MenuPopup", "0002_title", "0101_home", "toplayer"}) {
    engine.CreateObject(name, root);
  }
  auto* sorter = root->AddComponent<MenuSceneHierarchyLineUp>();
  // A short list so the positions fit the five children.
  sorter->objectNames = {"0101_home", "0002_title", "MenuPopup", "toplayer", "Indicator"};
  sorter->LineUp();
  std::vector<std::string> order;
  for (engine::GameObject* child : root->Children()) order.push_back(child->Name());
  EXPECT_EQ(order, sorter->objectNames);
  // "Indicator" is created at place 0 and stands at place 4 of the list, the two numbers expected
  // in its log line.
  EXPECT_NE(sorter->s.find("name = Indicator, index = 0, num = 4\n"), std::string::npos);
}

}  // namespace
}  // namespace dobon::ui
