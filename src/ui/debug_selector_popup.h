#pragma once

#include "ui/abstract_popup.h"

namespace dobon::ui {

// The development selector: a popup with no behaviour of its own. The host keeps its template
// but never opens it.
class DebugSelectorPopup : public AbstractPopup {};

}  // namespace dobon::ui
