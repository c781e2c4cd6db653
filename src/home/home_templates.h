#pragma once

namespace dobon::home {

// Registers the home page's template "Home": the page with its buttons ("btnMenu",
// "btnNotice", "btnEvent", "btnPresentBox", "btnProfile", "btnRanking", "btnMission",
// "btnFriend", "btnIntimacy", "btnGameStart", "btnAdv"), the card's tap area "Card", the marks
// "btnPresentBox/imgNew", "btnMission/imgNew" and "btnFriend/imgNew", the game-start hints
// "btnGameStart/bonusTime" and "btnGameStart/firstNavi", the intimacy level
// "btnIntimacy/imgIntimacy" over its shadow "btnIntimacy/imgIntimacy_shadow", and "debug".
// The card widget itself is wired by the scene (Home::common_card) onto "Card".
void RegisterHomeTemplates();

}  // namespace dobon::home
