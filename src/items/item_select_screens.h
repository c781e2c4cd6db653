#pragma once

namespace dobon::items {

// The templates of the item choice before a match: its two variants, the ticket tile, the
// heart-item confirmation and the two explanations.
void RegisterItemSelectTemplates();

}  // namespace dobon::items
