#pragma once

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/scroll_rect.h"

namespace dobon::social {

// Registers the templates of the play records ("Record", "RecordItem"), the play history
// ("RecordHistory", "RecordHistoryItem"), the friend screens and the rankings, and fills their
// openers in the popup host's table. The app calls it once at start-up, before the menu scene
// opens any of them.
void RegisterSocialScreens();

// The friend menu, its four lists, the removal question and the invitation dialog
// (friend_screens.cpp).
void RegisterFriendScreens();
// The rankings popup and its views (ranking_screens.cpp).
void RegisterRankingScreens();

// A vertical scroll view of `size` under `page`; its content stacks the rows and grows with
// them.
engine::ScrollRect* AddScroll(engine::GameObject& page, engine::Vec2 size);

}  // namespace dobon::social
