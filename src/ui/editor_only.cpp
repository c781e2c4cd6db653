/*
 * Both components destroy their whole owning object on waking, not just themselves.
 */
#include "ui/editor_only.h"

#include "engine/engine.h"

namespace dobon::ui {

void EditorOnly::Awake() {
  engine::Destroy(&Owner());
}

void debug::Awake() {
  engine::Destroy(&Owner());
}

}  // namespace dobon::ui
