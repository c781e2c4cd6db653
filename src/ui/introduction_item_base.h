#pragma once

#include <cstdint>
#include <string>

#include "engine/component.h"
#include "engine/image.h"
#include "engine/weak_ref.h"

namespace dobon::ui {

// One page of a picture carousel.
class IntroductionItemBase : public engine::Component {
 public:
  engine::WeakRef<engine::Image> img;

  // Loads the built-in page picture (not cached); it is shown when it arrives, and a page
  // whose picture is missing stays empty.
  void Set(const std::string& folder, const std::string& file);
};

}  // namespace dobon::ui
