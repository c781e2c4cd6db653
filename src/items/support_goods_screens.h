#pragma once

namespace dobon::items {

// Registers the support goods editor's template ("SupportGoodsSelect": the slots "Slot0" to
// "Slot2", each a toggle, the arrows "btnLeft", "btnRight", "btnHelp", "btnClose", the held
// goods as "Goods<id>" under "Items") and its cell ("SupportGoodsItem"), and fills the
// editor's opener. The app calls it once at start-up.
void RegisterSupportGoodsScreens();

}  // namespace dobon::items
