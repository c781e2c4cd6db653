/*
 * Walks the tree from the owner, records each object whose name is listed, then moves the recorded
 * ones to the list position of their name, highest position first, and logs a report.
 */
#include "ui/menu_scene_hierarchy_line_up.h"

#include <algorithm>

#include "app/debug.h"
#include "engine/game_object.h"

namespace dobon::ui {
namespace {

void Collect(engine::GameObject& object, const std::vector<std::string>& names,
             std::vector<MenuSceneHierarchyLineUp::HierarchyIndexData>& out, std::string& report) {
  auto it = std::find(names.begin(), names.end(), object.Name());
  if (it != names.end()) {
    const int index = static_cast<int>(it - names.begin());
    out.push_back({engine::WeakRef<engine::GameObject>(&object), index});
    // Collect finishes before the first move, so the index reported is the sibling position the
    // object had until then.
    report += "name = " + object.Name() + ", index = " + std::to_string(object.SiblingIndex()) +
              ", num = " + std::to_string(index) + "\n";
  }
  for (engine::GameObject* child : object.Children()) Collect(*child, names, out, report);
}

}  // namespace

void MenuSceneHierarchyLineUp::LineUp() {
  s.clear();
  hierarchyIndexDatas.clear();
  Collect(Owner(), objectNames, hierarchyIndexDatas, s);
  // Objects that share a name share an index, and the stable sort keeps them in walk order.
  std::stable_sort(hierarchyIndexDatas.begin(), hierarchyIndexDatas.end(),
                   [](const auto& a, const auto& b) { return a.index > b.index; });
  for (const auto& data : hierarchyIndexDatas) {
    if (engine::GameObject* object = data.gameObject.Get()) {
      object->SetSiblingIndex(static_cast<std::size_t>(data.index));
    }
  }
  app::Debug::Log(s);
}

}  // namespace dobon::ui
