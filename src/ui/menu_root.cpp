/*
 * Keeps the one installed menu root in a function-local static beside a weak reference to its
 * component, which Current() tests before it returns the raw pointer.
 */
#include "ui/menu_root.h"

#include <utility>

namespace dobon::ui {
namespace {

struct Installed {
  engine::WeakRef<engine::Component> owner;
  MenuRoot* root = nullptr;
};

Installed& Slot() {
  static Installed installed;
  return installed;
}

}  // namespace

void MenuRoot::Install(engine::WeakRef<engine::Component> owner, MenuRoot* root) {
  Slot() = {std::move(owner), root};
}

MenuRoot* MenuRoot::Current() {
  const Installed& installed = Slot();
  return installed.owner ? installed.root : nullptr;
}

}  // namespace dobon::ui
