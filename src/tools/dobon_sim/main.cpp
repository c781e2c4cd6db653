// dobon-sim: plays matches with four computer seats through the single-play server and the
// controller, and prints a summary; with --trace, one JSON object per line for every call made
// to the server and every notice it appended.
#include <array>
#include <boost/json.hpp>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

#include "match/auto_match.h"
#include "match/game.h"
#include "match/notices.h"

namespace {

using dobon::match::AutoMatch;
using dobon::match::CardList;
using dobon::match::Command;
using dobon::match::SeatList;
namespace json = boost::json;

json::array Cards(std::span<const int32_t> cards) {
  return json::array(cards.begin(), cards.end());
}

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

class Tracer : public AutoMatch::Observer {
 public:
  void OnCall(const AutoMatch::Call& call) override { Print(CallJson(call)); }
  void OnNotice(const Command& notice) override { Print(NoticeJson(notice)); }
  static void Print(const json::object& o) { std::cout << json::serialize(o) << '\n'; }
};

bool ParseNumber(std::string_view text, uint64_t& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

int Usage() {
  std::cerr << "usage: dobon-sim [--matches N] [--seed S] [--trace]\n"
               "  plays N matches (default 1000) with four computer seats from seed S\n"
               "  (default 1; match i uses seed S + i) and prints a summary; --trace prints\n"
               "  one JSON object per line for every server call and every notice.\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  uint64_t matches = 1000;
  uint64_t seed = 1;
  bool trace = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--trace") {
      trace = true;
    } else if ((arg == "--matches" || arg == "--seed") && i + 1 < argc) {
      if (!ParseNumber(argv[++i], arg == "--matches" ? matches : seed)) return Usage();
    } else {
      return Usage();
    }
  }

  static constexpr std::array<const char*, 4> kEndNames = {"AGARI", "BURST", "DOBON",
                                                           "DOBON_RETURN"};
  std::array<uint64_t, 4> ends{};
  std::array<int64_t, 4> scoreSum{};
  int64_t turns = 0;
  uint64_t played = 0;
  uint64_t stalled = 0;
  dobon::match::Game game;
  Tracer tracer;
  AutoMatch match(game, seed);
  if (trace) match.SetObserver(&tracer);
  for (uint64_t m = 0; m < matches; ++m) {
    game.Clear();
    match.Reseed(seed + m);
    if (trace) Tracer::Print(json::object{{"match", m}, {"seed", seed + m}});
    if (!match.Run()) {
      ++stalled;
      continue;
    }
    ++played;
    ++ends[static_cast<std::size_t>(match.server().resultType())];
    turns += match.turns();
    for (int32_t s = 0; s < 4; ++s) scoreSum[s] += match.server().State(s).score;
  }

  json::object summary;
  summary["matches"] = played;
  summary["stalled"] = stalled;
  json::object byKind;
  for (std::size_t k = 0; k < ends.size(); ++k) byKind[kEndNames[k]] = ends[k];
  summary["ends"] = std::move(byKind);
  const double n = played > 0 ? static_cast<double>(played) : 1.0;
  summary["averageTurns"] = static_cast<double>(turns) / n;
  json::array averageScores;
  for (int64_t sum : scoreSum) averageScores.push_back(static_cast<double>(sum) / n);
  summary["averageScoreBySeat"] = std::move(averageScores);
  if (trace) summary = json::object{{"summary", summary}};
  std::cout << json::serialize(summary) << "\n";
  return stalled == 0 ? 0 : 1;
}
