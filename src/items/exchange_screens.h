#pragma once

namespace dobon::items {

// Registers the templates of the exchange page ("Exchange", banners "Event<id>" under
// "Banners"), its goods list ("ExchangeSelect", cells "Goods<id>" under "Goods", "btnClose")
// and the confirmation ("ExchangeConfirm": "Confirm/btnChange", "Confirm/btnClose",
// "Error/btnClose"). The menu scene makes its exchange page from the first; the app calls it
// once at start-up.
void RegisterExchangeScreens();

}  // namespace dobon::items
