#pragma once

// The tour's visits to the reward popups that only a deeper flow opens: a draw's bonus, an
// event's sub-page, the archived cards of graduated members and the alert of a present box
// close to its limit.

#include <functional>
#include <string>
#include <string_view>

namespace dobon::engine {
class GameObject;
}

namespace dobon::testing {

class TestApp;
class TestGameServer;

// The walk's own steps, lent to the visits.
struct TourSteps {
  // A popup opened by `open`, photographed on top and closed.
  std::function<void(const std::string& screen, const std::function<bool()>& open)> popup;
  // The top popup alone, once settled.
  std::function<void(const std::string& screen)> shootTop;
  std::function<void(const std::string& screen, const std::string& why)> miss;
  std::function<bool(const std::string& path)> tapWhenUsable;
  // A shown object of that name, in the top popup first.
  std::function<engine::GameObject*(std::string_view name)> shownInTop;
};

void VisitRewardPopups(TestApp& app, TestGameServer& server, const TourSteps& steps);

}  // namespace dobon::testing
