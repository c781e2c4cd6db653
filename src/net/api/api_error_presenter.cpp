/*
 * Keeps one presenter for the whole process; installing another replaces it, and installing null
 * removes it.
 */
#include "net/api/api_error_presenter.h"

#include <utility>

namespace dobon::api {
namespace {

// Created on first use, so it does not depend on static initialisation order.
std::shared_ptr<ApiErrorPresenter>& Installed() {
  static std::shared_ptr<ApiErrorPresenter> presenter;
  return presenter;
}

}  // namespace

void ApiErrorPresenter::Install(std::shared_ptr<ApiErrorPresenter> presenter) {
  Installed() = std::move(presenter);
}

std::shared_ptr<ApiErrorPresenter> ApiErrorPresenter::Current() {
  return Installed();
}

}  // namespace dobon::api
