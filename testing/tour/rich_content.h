#pragma once

// What the screen tour shows beyond the reference server's small test catalogue, so that lists
// outgrow their areas: many news entries and events, a tab of many missions and a long terms
// text in a catalogue of the tour's own, and, for the player, many cards, friends and ranking
// rivals and the coins for a ten-draw. The same every run.

#include <cstdint>
#include <filesystem>
#include <string>

namespace dobon::testing {

class TestGameServer;

// The repository's test catalogue copied into `dir` and enriched; false, with the reason.
bool MakeRichCatalogue(const std::filesystem::path& dir, std::string* error);

// Gives the player (on the server's store) cards up to 60, 30 friends who also hold ranking
// points, and coins enough for a ten-draw.
void EnrichPlayer(TestGameServer& server, std::int64_t userId);

// Readies the player's next match to show every window of its results: the first card of
// the first deck is a card at its level cap with an evolved form (so it evolves), the
// favourite member's intimacy is a point short of its next level (a reward), and the match
// counts for a grand prix (its own result screen).
void ReadyEveryResultWindow(TestGameServer& server, std::int64_t userId);

// Fills the player's present box (on the server's store) close to its limit.
void FillPresentBox(TestGameServer& server, std::int64_t userId);

}  // namespace dobon::testing
