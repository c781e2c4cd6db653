#pragma once

#include "cards/collection.h"
#include "engine/weak_ref.h"
#include "shell/menu_page.h"

namespace dobon::app_main {

// The menu root's collection page carried out by the collection on the same object.
class CollectionPageOfCollection : public shell::MenuPage {
 public:
  engine::WeakRef<cards::Collection> page;

  void Show(bool active) override {
    if (cards::Collection* c = page.Get())
      c->Show(active);
    else
      MenuPage::Show(active);
  }
};

}  // namespace dobon::app_main
