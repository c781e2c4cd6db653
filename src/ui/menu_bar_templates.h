#pragma once

namespace dobon::ui {

// Registers the menu scene's two bars.
// "Common_header": "txtName", "txtRank", "Hearts/imgHeart0" to "imgHeart4", "txtHeart",
// "txtHeartItem", "txtCoin", "btnHeart", "imgTitle", "messageInfo" (the home page's balloon,
// filled by the home screens), "btnTweet" and "Subscription" with "txtTime" and "txtTimeSec".
// "Common_footer": the tab buttons "btnHome", "btnCollection", "btnGacha", "btnExchange" and
// the shading "Gradation".
void RegisterMenuBarTemplates();

}  // namespace dobon::ui
