#pragma once

#include "engine/component.h"

namespace dobon::ui {

// Marks an object that exists only while a scene is being edited: it removes its own object
// as soon as it wakes, so the running app never shows it.
class EditorOnly : public engine::Component {
 protected:
  void Awake() override;
};

// The development menu's anchor object. It removes itself when it wakes; the server's debug
// page that it once linked to is not part of the build.
class debug : public engine::Component {  // NOLINT(readability-identifier-naming)
 protected:
  void Awake() override;
};

}  // namespace dobon::ui
