/*
 * Writes one play-record row into its two texts, skipping a text whose reference is empty.
 */
#include "social/record_item.h"

namespace dobon::social {

void RecordItem::SetData(const std::string& title, const std::string& value,
                         const std::string& unit) {
  if (engine::Text* text = txtTitle.Get()) text->SetText(title);
  if (engine::Text* text = txtNumber.Get()) text->SetText(value + unit);
}

}  // namespace dobon::social
