#pragma once

#include <functional>

#include "engine/component.h"

namespace dobon::ui {

// The callbacks popups report through. Each runs after its popup has closed itself, so it may
// open the next popup at once.
using OnOkDelegate = std::function<void()>;            // acknowledged or closed
using OnOkCancelDelegate = std::function<void(bool)>;  // true for OK, false for Cancel
using OnFinishDelegate = std::function<void(int)>;     // the API-error dialog's end (0, 1, 2)

// The base of every stacked popup: it asks the popup host to close it, and shows or hides
// itself when the host covers or uncovers it.
class AbstractPopup : public engine::Component {
 public:
  // Closes this popup through the host of the current scene (which destroys it and uncovers
  // the popup below). Without a host the popup still goes.
  virtual void Close();
  // Shown (true) or hidden (false) as the popup becomes the top again or is covered.
  virtual void OnActivate(bool b);
};

}  // namespace dobon::ui
