#pragma once

#include "engine/weak_ref.h"
#include "home/home.h"
#include "shell/menu_page.h"

namespace dobon::app_main {

// The menu root's home page carried out by the home screen on the same object.
class HomePageOfHome : public shell::HomePage {
 public:
  engine::WeakRef<home::Home> page;

  void Show(bool active) override {
    if (home::Home* h = page.Get())
      h->Show(active);
    else
      HomePage::Show(active);
  }
  void ResetAds() override {
    if (home::Home* h = page.Get()) h->ResetBanner();
  }
  void UpdateAds(TimePoint now, TimePoint lastDate) override {
    if (home::Home* h = page.Get()) h->UpdateAds(now, lastDate);
  }
};

}  // namespace dobon::app_main
