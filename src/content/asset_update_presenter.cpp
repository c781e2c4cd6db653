#include "content/asset_update_presenter.h"

#include <utility>

namespace dobon::content {
namespace {

std::shared_ptr<AssetUpdatePresenter>& Installed() {
  static std::shared_ptr<AssetUpdatePresenter> presenter;
  return presenter;
}

}  // namespace

void AssetUpdatePresenter::Install(std::shared_ptr<AssetUpdatePresenter> presenter) {
  Installed() = std::move(presenter);
}

std::shared_ptr<AssetUpdatePresenter> AssetUpdatePresenter::Current() {
  return Installed();
}

}  // namespace dobon::content
