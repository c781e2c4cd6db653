#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace dobon::content {

// What the asset update shows on the popup host: the download confirmation, the failure
// dialog and the busy indicator. The popup host's side implements it and installs it at
// start-up, so the update never includes the UI.
class AssetUpdatePresenter {
 public:
  using OnAnswer = std::function<void(bool accepted)>;
  using OnOk = std::function<void()>;

  virtual ~AssetUpdatePresenter() = default;

  // Asks whether to download `size` bytes. False when it cannot be shown (no host); then the
  // answer never comes.
  virtual bool ShowDownLoadComf(std::int64_t size, OnAnswer onAnswer) = 0;
  // An OK dialog. False when it cannot be shown; then `onOk` never runs.
  virtual bool ShowDialogOK(const std::string& title, const std::string& text, OnOk onOk) = 0;
  // The busy indicator; `delay` seconds before it dims the screen.
  virtual void ShowIndicator(float delay) = 0;
  virtual void HideIndicator() = 0;

  // The installed presenter, or null (then nothing can be shown). Main thread only.
  static void Install(std::shared_ptr<AssetUpdatePresenter> presenter);
  static std::shared_ptr<AssetUpdatePresenter> Current();
};

}  // namespace dobon::content
