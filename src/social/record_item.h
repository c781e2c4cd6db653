#pragma once

#include <string>

#include "engine/component.h"
#include "engine/text.h"
#include "engine/weak_ref.h"

namespace dobon::social {

// One row of a play-record page: what is counted, and its value with the unit.
class RecordItem : public engine::Component {
 public:
  static constexpr const char* kTemplate = "RecordItem";

  engine::WeakRef<engine::Text> txtTitle;
  engine::WeakRef<engine::Text> txtNumber;

  // The value runs straight into its unit: "33％", "120回".
  void SetData(const std::string& title, const std::string& value, const std::string& unit);
};

}  // namespace dobon::social
