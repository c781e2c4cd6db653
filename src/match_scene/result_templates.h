#pragma once

namespace dobon::match_scene {

// The templates of the screens after a match: the first, second and grand-prix result
// screens and the windows they open.
void RegisterResultTemplates();

}  // namespace dobon::match_scene
