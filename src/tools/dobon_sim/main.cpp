// dobon-sim: plays matches with four computer seats through the single-play server and the
// controller, and prints a summary; with --trace, one JSON object per line for every call made
// to the server and every notice it appended.
#include <boost/json.hpp>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "match/auto_match.h"
#include "match/game.h"
#include "match/notices.h"
#include "sim_run.h"

namespace {

using dobon::match::AutoMatch;
using dobon::match::CardList;
using dobon::match::Command;
using dobon::match::SeatList;
namespace json = boost::json;

// Copies the card ids into a JSON array in their given order; an empty span gives [].
json::array Cards(std::span<const int32_t> cards) {
  return json::array(cards.begin(), cards.end());
}

// Tries the notice's runtime type against one class after another and fills the object from the
// first that matches. A kind without a branch still gives a line, holding its message name alone,
// so a new notice needs a branch here before its fields show in the trace.
json::object NoticeJson(const Command& command) {
  using namespace dobon::match;
  json::object o;
  if (auto* n = dynamic_cast<const NoticeDealCard*>(&command)) {
    o["notice"] = "NoticeDealCard";
    json::array deck;
    for (const CardList& hand : n->deck) deck.push_back(Cards(hand.span()));
    o["deck"] = std::move(deck);
    o["remainStack"] = n->remainStack;
    o["currentPlayerIndex"] = n->currentPlayerIndex;
  } else if (auto* n = dynamic_cast<const NoticeTurnPlayer*>(&command)) {
    o["notice"] = "NoticeTurnPlayer";
    o["who"] = n->who;
  } else if (auto* n = dynamic_cast<const NoticeTakeCard*>(&command)) {
    o["notice"] = "NoticeTakeCard";
    o["who"] = n->who;
    o["cardList"] = Cards(n->cardList.span());
  } else if (auto* n = dynamic_cast<const NoticeDropCard*>(&command)) {
    o["notice"] = "NoticeDropCard";
    o["who"] = n->who;
    o["remain"] = n->remain;
    o["cardId"] = n->cardId;
    o["canDobonPlayers"] = Cards(n->canDobonPlayers.span());
  } else if (auto* n = dynamic_cast<const NoticePassTurn*>(&command)) {
    o["notice"] = "NoticePassTurn";
    o["who"] = n->who;
  } else if (auto* n = dynamic_cast<const NoticeDoSelectSuit*>(&command)) {
    o["notice"] = "NoticeDoSelectSuit";
    o["who"] = n->who;
  } else if (auto* n = dynamic_cast<const NoticeSelectWild*>(&command)) {
    o["notice"] = "NoticeSelectWild";
    o["who"] = n->who;
    o["suit"] = n->suit;
  } else if (auto* n = dynamic_cast<const NoticeBurst*>(&command)) {
    o["notice"] = "NoticeBurst";
    o["who"] = n->who;
    // A burst notice may come without a hand; the key is then written as null, so a reader can
    // tell that from an empty hand, which gives [].
    o["deck"] = n->deck ? json::value(Cards(n->deck->span())) : json::value(nullptr);
  } else if (auto* n = dynamic_cast<const NoticeDobon*>(&command)) {
    o["notice"] = "NoticeDobon";
    o["doDobonPlayerList"] = Cards(n->doDobonPlayerList.span());
    o["canDobonReturnPlayerList"] = Cards(n->canDobonReturnPlayerList.span());
  } else if (auto* n = dynamic_cast<const NoticeRanking*>(&command)) {
    o["notice"] = "NoticeRanking";
    o["score"] = Cards(n->score);
  } else if (auto* n = dynamic_cast<const NoticeGameResult*>(&command)) {
    o["notice"] = "NoticeGameResult";
    o["resultJson"] = n->resultJson ? json::value(*n->resultJson) : json::value(nullptr);
  } else {
    o["notice"] = std::string(command.MessageName());
  }
  return o;
}

// Writes the fields that have a meaning for the call's kind. `call.value` is shared by three of
// them: a card id for DropCard, a suit for SelectWild and a yes-or-no for Dobon, where 0 is false
// and other values are true. SelectWild writes no seat.
json::object CallJson(const AutoMatch::Call& call) {
  using Kind = AutoMatch::Call::Kind;
  json::object o;
  o["call"] = std::string(AutoMatch::CallName(call.kind));
  switch (call.kind) {
    case Kind::StartGame:
      break;
    case Kind::TakeCard:
    case Kind::Pass:
      o["seat"] = call.seat;
      break;
    case Kind::DropCard:
      o["seat"] = call.seat;
      o["cardId"] = call.value;
      break;
    case Kind::SelectWild:
      o["suit"] = call.value;
      break;
    case Kind::Dobon:
      o["seat"] = call.seat;
      o["declare"] = call.value != 0;
      break;
  }
  return o;
}

// Prints each call and notice as it is reported, so the order of the lines is the order of play.
// It keeps no state, and `Print` is static so that main can put its own header lines into the same
// stream.
class Tracer : public AutoMatch::Observer {
 public:
  void OnCall(const AutoMatch::Call& call) override { Print(CallJson(call)); }
  void OnNotice(const Command& notice) override { Print(NoticeJson(notice)); }
  static void Print(const json::object& o) { std::cout << json::serialize(o) << '\n'; }
};

}  // namespace

// Runs the matches one after another and adds them up. The exit status is 2 for wrong arguments, 1
// when at least one match stalled, and 0 otherwise, help included.
int main(int argc, char** argv) {
  std::string error;
  std::optional<dobon::sim::SimOptions> options =
      dobon::sim::ParseSimArgs(std::vector<std::string_view>(argv + 1, argv + argc), &error);
  if (!options) {
    std::cerr << "dobon-sim: " << error << "\n";
    dobon::sim::PrintUsage(std::cerr);
    return 2;
  }
  if (options->help) {
    dobon::sim::PrintUsage(std::cout);
    return 0;
  }

  dobon::sim::SimSummary summary;
  dobon::match::Game game;
  Tracer tracer;
  // The seed given here is that of match 0, and the loop sets it again before the first run, so it
  // affects no result. `match` is declared after `game` and `tracer`, which it uses, and so is
  // destroyed before them.
  AutoMatch match(game, dobon::sim::MatchSeed(options->seed, 0));
  if (options->trace) match.SetObserver(&tracer);
  for (uint64_t m = 0; m < options->matches; ++m) {
    // One Game and one AutoMatch serve the whole run, so the table is cleared and the generator
    // reseeded before each match. Match m then depends on the run's seed and m alone: match 3
    // plays the same with --matches 4 as with --matches 1000.
    game.Clear();
    const uint64_t seed = dobon::sim::MatchSeed(options->seed, m);
    match.Reseed(seed);
    // The header goes out before Run, so the calls and notices that follow it belong to this
    // match.
    if (options->trace) Tracer::Print(json::object{{"match", m}, {"seed", seed}});
    // A stalled match is counted and nothing more: its turns and scores stay out of the sums,
    // which are later divided by `played`.
    if (!match.Run()) {
      ++summary.stalled;
      continue;
    }
    ++summary.played;
    // The result type is used directly as an index, so its values must stay within 0 to 3 and in
    // the order of the names in SummaryJson.
    ++summary.ends[static_cast<std::size_t>(match.server().resultType())];
    summary.turns += match.turns();
    for (int32_t s = 0; s < 4; ++s) summary.scoreSum[s] += match.server().State(s).score;
  }
  std::cout << dobon::sim::SummaryJson(summary, options->trace) << "\n";
  return summary.stalled == 0 ? 0 : 1;
}
