#pragma once

#include "engine/game_object.h"

namespace dobon::ui {

// Lays out a member panel (Common_MemberInfo) on `root`: the photo with the voice button
// "Voice" over it, the names, the intimacy group "Intimacy" and the reward button "Reward".
// Screens register it under their own template names.
bool BuildMemberInfoPanel(engine::GameObject& root);

}  // namespace dobon::ui
