/*
 * Formats the download size, stores the answer callback and shows the popup.
 */
#include "ui/dialog_down_load_comf.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/game_object.h"

namespace dobon::ui {

// 12 340 000 bytes are 12.34 MB, or 123.4 tenths, rounded up to 124: "(12.4MB)". A single byte
// already shows as 0.1MB.
std::string DialogDownLoadComf::CapacityText(std::int64_t size) {
  if (size < 0) size = 0;
  // Single precision, as the size has always been shown.
  const float megabytes = std::ceil(static_cast<float>(size) / 1000000.0f * 10.0f) / 10.0f;
  char text[48];
  std::snprintf(text, sizeof text, "(%.1fMB)", static_cast<double>(megabytes));
  return text;
}

void DialogDownLoadComf::Show(std::int64_t size, OnOkCancelDelegate callback) {
  onOkCancel = std::move(callback);
  if (engine::Text* text = txtCapacity.Get()) text->SetText(CapacityText(size));
  Owner().SetActive(true);
}

}  // namespace dobon::ui
