#pragma once

#include <cstdint>
#include <string>

#include "engine/text.h"
#include "engine/weak_ref.h"
#include "ui/ok_cancel_popup.h"

namespace dobon::ui {

// Asks before the asset download, showing its size in megabytes, OK and Cancel.
class DialogDownLoadComf : public OkCancelPopup {
 public:
  engine::WeakRef<engine::Text> txtCapacity;

  void Show(std::int64_t size, OnOkCancelDelegate callback);

  // "(12.4MB)": the size rounded up to the next tenth of a megabyte of 1 000 000 bytes. A
  // negative size shows as nothing to download.
  static std::string CapacityText(std::int64_t size);
};

}  // namespace dobon::ui
