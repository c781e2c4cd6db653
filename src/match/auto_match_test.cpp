/*
 * Plays thousands of seeded computer matches and checks them in three ways. RuleChecker watches
 * from inside a match and tests the rules around each call; a pair of recordings shows that a seed
 * fixes the whole course of play; and digests compare long runs with stored values. The observers
 * must be set before Run, and the Game is cleared before each match because it carries state from
 * one to the next.
 */
#include "match/auto_match.h"

#include <gtest/gtest.h>

#include <set>

#include "match/dobon_const.h"
#include "match/game.h"
#include "match/match_test_util.h"
#include "match/notices.h"

namespace dobon::match {
namespace {

using Kind = AutoMatch::Call::Kind;

// Checks every call of a computer-seat match against the rules.
class RuleChecker : public AutoMatch::Observer {
 public:
  RuleChecker(Game& game, AutoMatch& match) : game_(game), match_(match) {}

  void OnCall(const AutoMatch::Call& call) override {
    if (call.kind == Kind::DropCard) {
      // The mirror is up to date here: every earlier notice has been applied.
      EXPECT_TRUE(DobonLogic::CheckValidCard(game_, call.value)) << call.value;
      // The server's own field and the mirrored game must judge the card alike.
      EXPECT_EQ(DobonLogic::CheckValidCard(match_.server().Field(), call.value),
                DobonLogic::CheckValidCard(game_, call.value));
    }
    if (call.kind == Kind::TakeCard) {
      // Saved ahead of the draw, as the server's counts may have changed by the time the notice
      // arrives.
      stackBefore_ = match_.server().StackCount();
      pileBefore_ = static_cast<int32_t>(match_.server().DiscardPile().size());
    }
    if (call.kind == Kind::Dobon && match_.server().isWaitingDobonReturn()) {
      // Dobon calls count here only while the server waits for a return, so ordinary declarations
      // are left out.
      ++(call.value ? returnsDeclared : returnsDeclined);
    }
  }
  void OnNotice(const Command& notice) override {
    if (auto* take = dynamic_cast<const NoticeTakeCard*>(&notice)) {
      // More cards than the stack held means that the discard pile was turned over. With 2 in the
      // stack and 4 in the pile, drawing 3 is a restack; the pile's top card stays, so 2 + 4 - 1 =
      // 5 can be drawn, and a list of 6 counts as exhausted.
      if (static_cast<int32_t>(take->cardList.size()) > stackBefore_) ++restacks;
      if (static_cast<int32_t>(take->cardList.size()) > stackBefore_ + pileBefore_ - 1) ++exhausted;
    }
    if (auto* drop = dynamic_cast<const NoticeDropCard*>(&notice)) {
      // Remembers a seat that played its last card while others could still dobon it; MatchEnded
      // checks whether that seat was in fact beaten.
      if (drop->remain == 0 && !drop->canDobonPlayers.empty()) lastEmptiedWithOffer_ = drop->who;
    }
  }
  void AfterCall(const AutoMatch::Call&) override {
    const LocalServer& server = match_.server();
    std::set<int32_t> cards(server.Stack().begin(), server.Stack().end());
    // The total counts duplicates and the set does not. If one card were lost and another doubled,
    // the total would stay 52 while the set fell to 51.
    std::size_t total = server.StackCount() + server.DiscardPile().size();
    cards.insert(server.DiscardPile().begin(), server.DiscardPile().end());
    for (int32_t seat = 0; seat < 4; ++seat) {
      const auto& state = server.State(seat);
      cards.insert(state.deck.begin(), state.deck.end());
      total += state.deck.size();
      // Only a seat that has burst may hold more than 11 cards.
      if (state.state != LocalServer::PlayerState::STATE::BURST) {
        EXPECT_LE(state.deck.size(), 11u);
      }
    }
    EXPECT_EQ(total, 52u);
    EXPECT_EQ(cards.size(), 52u);
    EXPECT_TRUE(test::MirrorEquals(game_, server));
  }
  // Call once after Run, when the final player states are in place; it clears the remembered seat
  // for the next match.
  void MatchEnded() {
    if (lastEmptiedWithOffer_ >= 0 &&
        game_.players[lastEmptiedWithOffer_].state == Player::STATE::DOBONED) {
      ++dobonOverEmptiedHand;
    }
    lastEmptiedWithOffer_ = -1;
  }

  int restacks = 0;
  int exhausted = 0;
  int returnsDeclared = 0;
  int returnsDeclined = 0;
  int dobonOverEmptiedHand = 0;

 private:
  Game& game_;
  AutoMatch& match_;
  int32_t stackBefore_ = 0;
  int32_t pileBefore_ = 0;
  int32_t lastEmptiedWithOffer_ = -1;
};

TEST(AutoMatchProperty, ManySeedsKeepTheRules) {
  Game game;
  std::array<int, 4> endings{};
  // One generator serves all the dealt decks, so they differ from match to match yet repeat from
  // run to run.
  RandomSource dealer(1234);
  int total = 0;
  int restacks = 0, returnsDeclared = 0, returnsDeclined = 0, emptied = 0;
  for (uint64_t seed = 1; seed <= 3000; ++seed) {
    game.Clear();
    if (seed % 2 == 0) {
      // Half of the matches start from a start answer, with the local seat somewhere.
      CardList deck;
      for (int32_t suit = 1; suit <= 4; ++suit) {
        // Ids are the suit times 100 plus the number, from 101 to 413, which makes 52 cards.
        for (int32_t n = 1; n <= 13; ++n) deck.push_back(suit * 100 + n);
      }
      DobonLogic::Shuffle(std::span<int32_t>(deck.data(), deck.size()), dealer);
      std::array<std::vector<int32_t>, 4> hands;
      // Five cards in a row go to each hand, so index 7 lands in hand 1; the other 32 cards are
      // passed on as the rest of the deck.
      for (int32_t i = 0; i < 20; ++i) hands[i / 5].push_back(deck[i]);
      // Seeds are even here, so seed % 4 gives only 0 or 2, while seed / 2 % 4 gives 1, 2, 3, 0
      // for seeds 2, 4, 6, 8.
      ASSERT_TRUE(
          game.InitSinglePlay(test::MakeStart(hands, static_cast<int32_t>(seed % 4),
                                              std::vector<int32_t>(deck.begin() + 20, deck.end()),
                                              static_cast<int32_t>(seed / 2 % 4))));
    }
    AutoMatch match(game, seed);
    RuleChecker rules(game, match);
    match.SetObserver(&rules);
    match.SetDeclineChance(0.3);
    ASSERT_TRUE(match.Run()) << "seed " << seed;
    rules.MatchEnded();
    ++endings[static_cast<int>(match.server().resultType())];
    ++total;
    restacks += rules.restacks;
    returnsDeclared += rules.returnsDeclared;
    returnsDeclined += rules.returnsDeclined;
    emptied += rules.dobonOverEmptiedHand;
    // Failed expectations inside the observer do not stop Run, so they are looked for here, and
    // the first bad seed is named before the loop ends.
    if (::testing::Test::HasFailure()) {
      ADD_FAILURE() << "seed " << seed;
      break;
    }
  }
  // These counts guard the test itself: a zero would mean that the matches never reached that
  // ending or path, and its rules went unchecked.
  for (int kind = 0; kind < 4; ++kind) EXPECT_GT(endings[kind], 0) << "result kind " << kind;
  EXPECT_GT(restacks, 0);
  EXPECT_GT(returnsDeclared, 0);
  EXPECT_GT(returnsDeclined, 0);
  EXPECT_GT(emptied, 0);
}

TEST(AutoMatchProperty, SameSeedSameMatch) {
  Game game;
  std::vector<std::string> first, second, reseeded;
  class Recorder : public AutoMatch::Observer {
   public:
    explicit Recorder(std::vector<std::string>& out) : out_(out) {}
    void OnNotice(const Command& notice) override { out_.push_back(test::Describe(notice)); }

   private:
    std::vector<std::string>& out_;
  };
  // Each pass builds a new match on the same cleared Game, so only the seed can make the two
  // recordings agree.
  for (auto* out : {&first, &second}) {
    game.Clear();
    AutoMatch match(game, 77);
    Recorder recorder(*out);
    match.SetObserver(&recorder);
    ASSERT_TRUE(match.Run());
  }
  EXPECT_EQ(first, second);
  // Two recordings that are empty or nearly so would compare equal too.
  EXPECT_GT(first.size(), 3u);

  // A player reused after other matches plays the seed as a new one would.
  AutoMatch reused(game, 5);
  // Two whole matches leave used state behind, so that the replay of seed 77 shows whether Reseed
  // and Run reset all that matters.
  for (uint64_t seed : {5u, 6u}) {
    game.Clear();
    reused.Reseed(seed);
    ASSERT_TRUE(reused.Run());
  }
  game.Clear();
  reused.Reseed(77);
  Recorder recorder(reseeded);
  reused.SetObserver(&recorder);
  ASSERT_TRUE(reused.Run());
  EXPECT_EQ(reseeded, first);
}

TEST(AutoMatchProperty, ServerAloneFinishesEveryMatch) {
  Game game;
  LocalServer server(5);
  RandomSource random(6);
  for (int k = 0; k < 500; ++k) {
    // Neither source is seeded again, so each match continues the random sequences and differs
    // from the last.
    game.Clear();
    ASSERT_TRUE(AutoMatch::PlayServerOnly(game, server, random));
  }
}

// Folds values into a 64-bit FNV-1a digest.
class Digest {
 public:
  void Add(int64_t value) {
    // Takes the eight bytes from the lowest up by shifting, so the result does not depend on the
    // machine's byte order. A value of -1 adds eight bytes of 255.
    for (int i = 0; i < 8; ++i) {
      hash_ = (hash_ ^ static_cast<uint8_t>(value >> (8 * i))) * 0x100000001b3ULL;
    }
  }
  uint64_t value() const { return hash_; }

 private:
  uint64_t hash_ = 0xcbf29ce484222325ULL;
};

// Digests of seeded matches as they were first recorded: any change to the shuffles, the
// seats' choices, the server's rules or the order of calls shows here.
TEST(AutoMatchProperty, SeededMatchesPlayAsRecorded) {
  class CallDigest : public AutoMatch::Observer {
   public:
    void OnCall(const AutoMatch::Call& call) override {
      // The kind goes in as its number, so reordering the enum changes the digest as well.
      digest.Add(static_cast<int64_t>(call.kind));
      digest.Add(call.seat);
      digest.Add(call.value);
    }
    Digest digest;
  };
  Game game;
  CallDigest calls;
  AutoMatch match(game, 1);
  match.SetObserver(&calls);
  for (uint64_t seed = 1; seed <= 400; ++seed) {
    game.Clear();
    match.Reseed(seed);
    // Odd seeds never decline and draw no random number for it; even seeds cover the declining
    // paths.
    match.SetDeclineChance(seed % 2 == 0 ? 0.3 : 0.0);
    ASSERT_TRUE(match.Run()) << "seed " << seed;
    calls.digest.Add(static_cast<int64_t>(match.server().resultType()));
    calls.digest.Add(match.turns());
    for (int32_t seat = 0; seat < 4; ++seat) {
      // Both the server's score and the mirrored one go in, so a change on either side shows.
      calls.digest.Add(match.server().State(seat).score);
      calls.digest.Add(game.players[seat].score);
    }
  }
  // A single value covers all 400 matches, so a mismatch does not tell which seed changed.
  EXPECT_EQ(calls.digest.value(), 17846351545000215633ULL);

  LocalServer server(9);
  RandomSource random(10);
  Digest alone;
  for (int k = 0; k < 400; ++k) {
    game.Clear();
    ASSERT_TRUE(AutoMatch::PlayServerOnly(game, server, random));
    alone.Add(static_cast<int64_t>(server.resultType()));
    alone.Add(server.StackCount());
    // Cards are added in their stored order, so the same cards in another order give a different
    // digest.
    for (int32_t card : server.DiscardPile()) alone.Add(card);
    for (int32_t seat = 0; seat < 4; ++seat) {
      alone.Add(server.State(seat).score);
      for (int32_t card : server.State(seat).deck) alone.Add(card);
    }
  }
  EXPECT_EQ(alone.value(), 7596438863891686286ULL);
}

}  // namespace
}  // namespace dobon::match
