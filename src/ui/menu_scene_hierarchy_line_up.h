#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/weak_ref.h"

namespace dobon::ui {

// Editor labels for the entries of an array field; nothing reads them at run time.
struct NamedArrayAttribute {
  std::vector<std::string> names;
};

// An editing command that puts the menu scene's top-level objects in their drawing order,
// back to front. Nothing in the running app calls it.
class MenuSceneHierarchyLineUp : public engine::Component {
 public:
  struct HierarchyIndexData {
    engine::WeakRef<engine::GameObject> gameObject;
    int index = 0;
  };

  // Gives every object below this one (itself included) that is named in `objectNames` the
  // sibling position of its name in the list; the report goes to the (silent) log.
  void LineUp();

  std::vector<std::string> objectNames = {"0101_home",       "0301_collection",
                                          "0706_gacha_menu", "0601_exchange",
                                          "common_footer",   "common_header",
                                          "0002_title",      "debug",
                                          "MenuPopup",       "toplayer",
                                          "_FOR_EDIT_",      "common_outSide",
                                          "Indicator",       "FPS"};
  std::vector<HierarchyIndexData> hierarchyIndexDatas;
  // The last report (kept so the command's result can be read back).
  std::string s;
};

}  // namespace dobon::ui
