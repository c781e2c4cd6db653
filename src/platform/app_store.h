#pragma once

#include <memory>
#include <string>

#include "platform/browser.h"

namespace dobon::platform {

// The app's page in the store, where the player can review it.
class AppStore {
 public:
  virtual ~AppStore() = default;
  // Opens the page of the app with the store id `appId` ("com.example.game"). False when the
  // id is not one or nothing could open the page.
  virtual bool OpenStorePage(const std::string& appId) = 0;
};

// The desktop opens the store's web page of the app in the browser.
class DesktopAppStore : public AppStore {
 public:
  static constexpr const char* kStorePageUrl = "https://play.google.com/store/apps/details?id=";

  explicit DesktopAppStore(std::shared_ptr<Browser> browser);

  bool OpenStorePage(const std::string& appId) override;
  // Dot-separated names of letters, digits and underscores, each starting with a letter.
  static bool IsAppId(const std::string& appId);

 private:
  std::shared_ptr<Browser> browser_;
};

}  // namespace dobon::platform
