#pragma once

// The walk's own steps, lent to the tour's visits in other files, so that what they photograph
// counts as photographed.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace dobon::engine {
class GameObject;
}

namespace dobon::testing {

struct TourSteps {
  std::function<void(const std::string& screen, std::vector<const engine::GameObject*> scope)>
      shoot;
  // A popup opened by `open`, photographed on top and closed.
  std::function<void(const std::string& screen, const std::function<bool()>& open)> popup;
  // The top popup alone, once settled.
  std::function<void(const std::string& screen)> shootTop;
  std::function<void(const std::string& screen, const std::string& why)> miss;
  std::function<bool(const std::string& path)> tapWhenUsable;
  // A shown object of that name, in the top popup first.
  std::function<engine::GameObject*(std::string_view name)> shownInTop;
  std::function<void()> closeAll;
};

}  // namespace dobon::testing
