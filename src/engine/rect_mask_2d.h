#pragma once

#include "engine/component.h"

namespace dobon::engine {

// Clips everything below its object to its rectangle, for drawing and for raycasts: a tap
// outside it never reaches a control inside, such as a row scrolled out of a list's view.
class RectMask2D : public Component {};

}  // namespace dobon::engine
