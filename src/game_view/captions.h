#pragma once

#include <string>
#include <string_view>

namespace dobon::engine {
class GameObject;
}

namespace dobon::game_view {

// What a control or a picture says when nothing of its own is written on it: the app's one
// table of button words, by object name (without regard to letter case) and, where one name
// means different things, by the screen or holder above it; and the words of the titles and
// logos whose pictures are missing, by sprite. Empty where the table has nothing: an object's
// name is never shown.
std::string Caption(const engine::GameObject& object, std::string_view sprite);

}  // namespace dobon::game_view
