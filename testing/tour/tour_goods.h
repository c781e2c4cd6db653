#pragma once

// The tour's visits to the goods claimed from the present box, the golden bet time's popups and
// the idol message's full text: what the walk lends them, and the visits.

#include "testing/tour/tour_steps.h"

namespace dobon::testing {

class TestApp;
class TestGameServer;

// From the home page: the full text of the header's cut message, then a golden bet watch used
// at the mode choice and the online item choice of the golden bet time with its explanation, then
// goods claimed from the present box alone and together.
void VisitGoodsBetAndMessage(TestApp& app, TestGameServer& server, const TourSteps& steps);

}  // namespace dobon::testing
