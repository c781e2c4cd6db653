#pragma once

#include <string_view>

namespace dobon::ui {

// The sounds every button handler starts with, through the audio player when there is one.
void PlayButtonSE();
void PlayCancelSE();
void PlaySE(std::string_view name);

}  // namespace dobon::ui
