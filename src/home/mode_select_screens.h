#pragma once

namespace dobon::home {

// The template of the mode choice.
void RegisterModeSelectTemplates();

}  // namespace dobon::home
