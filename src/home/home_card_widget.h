#pragma once

#include <memory>

#include "app/records/member_records.h"

namespace dobon::engine {
class GameObject;
}

namespace dobon::home {

// What the home page asks of the card widget that shows the home card. The scene that builds
// the page wires the UI layer's card widget to it; the page tweens the widget's object.
class HomeCardWidget {
 public:
  virtual ~HomeCardWidget() = default;
  // The widget's object; null once it is gone.
  virtual engine::GameObject* Object() const = 0;
  // The card record the widget shows, or none.
  virtual std::shared_ptr<app::mstIdolCard> mst() const = 0;
  // Shows the record's picture, with no callbacks.
  virtual void SetCardData(std::shared_ptr<app::mstIdolCard> card) = 0;
  // The built-in placeholder picture.
  virtual void LoadDefaultImage() = 0;
};

}  // namespace dobon::home
