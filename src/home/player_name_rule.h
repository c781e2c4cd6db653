#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace dobon::engine {
class Button;
class InputField;
}  // namespace dobon::engine

namespace dobon::home {

// The player name that other players see: 2 to 10 UTF-16 code units of well-formed text
// without control characters.
inline constexpr std::size_t kPlayerNameMin = 2;
inline constexpr std::size_t kPlayerNameMax = 10;

bool IsValidPlayerName(std::string_view name);
// The name cut to its first kPlayerNameMax units when it is longer.
std::string CutPlayerName(std::string_view name);

// What the name screens share: OK is enabled exactly while the field holds a valid name; the
// end of editing cuts the field; a refused name shows the "too short" dialog. Each takes the
// field (none: nothing happens) and ReadPlayerName returns false after the dialog.
void UpdateNameOkButton(const engine::InputField* field, engine::Button* ok);
void CutNameField(engine::InputField* field);
bool ReadPlayerName(const engine::InputField* field, std::string& name);

}  // namespace dobon::home
