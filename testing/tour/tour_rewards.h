#pragma once

// The tour's visits to the reward popups that only a deeper flow opens: a draw's bonus, an
// event's sub-page, the archived cards of graduated members and the alert of a present box
// close to its limit.

#include "testing/tour/tour_steps.h"

namespace dobon::testing {

class TestApp;
class TestGameServer;

void VisitRewardPopups(TestApp& app, TestGameServer& server, const TourSteps& steps);

}  // namespace dobon::testing
