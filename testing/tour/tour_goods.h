#pragma once

// The tour's visits to the goods claimed from the present box, the golden bet time's popups and
// the idol message's full text: what the walk lends them, and the visits.

#include <functional>
#include <string>
#include <vector>

namespace dobon::engine {
class GameObject;
}

namespace dobon::testing {

class TestApp;
class TestGameServer;

// The walk's own steps, so that what these visits photograph counts as photographed.
struct TourSteps {
  std::function<void(const std::string& screen, std::vector<const engine::GameObject*> scope)>
      shoot;
  std::function<void(const std::string& screen)> shootTop;
  std::function<void(const std::string& screen, const std::string& why)> miss;
  std::function<bool(const std::string& path)> tapWhenUsable;
  std::function<void()> closeAll;
};

// From the home page: the full text of the header's cut message, then a golden bet watch used
// at the mode choice and the online item choice of the golden bet time with its explanation, then
// goods claimed from the present box alone and together.
void VisitGoodsBetAndMessage(TestApp& app, TestGameServer& server, const TourSteps& steps);

}  // namespace dobon::testing
