/*
 * Checks the match message readers in two ways: against payloads spelled out byte by byte, which
 * pin the layout without help from a writer, and against messages produced by the test codec,
 * which pin that writer and reader agree. A payload goes into a ByteBuffer and then to a parser;
 * where a whole frame is used, GetCommand has to read the name first, because that leaves the
 * buffer at the payload. Parsed notices are compared mostly through test::Describe, with As
 * reaching the fields that the description leaves out. Tests that need a result text deciphered
 * use the GameResultNotice fixture, which installs the test configuration beforehand.
 */
#include "match/match_message_parser.h"

#include <gtest/gtest.h>

#include <boost/json/parse.hpp>

#include "app/rijndael_crypt.h"
#include "match/match_test_util.h"
#include "testing/match_server_codec.h"
#include "testing/test_config.h"

namespace dobon::match {
namespace {

using testing::HexBytes;
using Outcome = ParsedNotice::Outcome;

// `payload` is only what follows the name in a frame: no length prefix, no name. The buffer dies
// on return, so the command handed back must not refer to it.
ParsedNotice ParseHex(std::string_view name, std::string_view payload) {
  ByteBuffer buffer(HexBytes(payload));
  return ParseNoticeCommand(name, buffer);
}

// The reference points into the command owned by `parsed`, so it is valid only as long as that
// ParsedNotice lives. The command must be present. A command of another type makes the reference
// cast throw std::bad_cast, which fails the test.
template <class T>
const T& As(const ParsedNotice& parsed) {
  return dynamic_cast<const T&>(*parsed.command);
}

// Most fields are derived from the seat number, so members read in the wrong order, or
// neighbouring fields swapped, show up in the comparison. Seat 3 alone gets userType 2. Without
// `withCyalume` the glow-stick deck stays empty.
NoticeMatchingComplete SampleMatching(bool withCyalume) {
  NoticeMatchingComplete n;
  for (int i = 0; i < 4; ++i) {
    auto& m = n.memberInfoList[i];
    m.userId = "user" + std::to_string(i);
    m.userType = i == 3 ? 2 : 1;
    m.cardId = 1000 + i;
    m.iconId = 20 + i;
    m.iconLv = 3;
    m.syogoId = 40 + i;
    m.syogoCnt = i;
    m.playerRank = 50 + i;
    m.playerName = "名前" + std::to_string(i);
    // 12.5 to 15.5 are exact in binary floating point, so the round trip adds no rounding of its
    // own.
    m.issuiRyoku = 12.5f + static_cast<float>(i);
    m.goodsIdList = {i, i + 100};
  }
  n.shutampList = {1, 2, 3, 4, 5};
  n.isBonusTime = true;
  n.basicEventType = 7;
  n.guideMemberId = 12;
  if (withCyalume) n.cyalumeDeck = {{501, 3, 0}, {502, 0, 0}};
  return n;
}

// Compares field by field, so a failure names the field that differs. The `state` of a glow stick
// is not compared here; the snapshot test looks at it.
void ExpectSameMatching(const NoticeMatchingComplete& a, const NoticeMatchingComplete& b) {
  for (int i = 0; i < 4; ++i) {
    const auto& x = a.memberInfoList[i];
    const auto& y = b.memberInfoList[i];
    EXPECT_EQ(x.userId, y.userId);
    EXPECT_EQ(x.userType, y.userType);
    EXPECT_EQ(x.cardId, y.cardId);
    EXPECT_EQ(x.iconId, y.iconId);
    EXPECT_EQ(x.iconLv, y.iconLv);
    EXPECT_EQ(x.syogoId, y.syogoId);
    EXPECT_EQ(x.syogoCnt, y.syogoCnt);
    EXPECT_EQ(x.playerRank, y.playerRank);
    EXPECT_EQ(x.playerName, y.playerName);
    EXPECT_FLOAT_EQ(x.issuiRyoku, y.issuiRyoku);
    EXPECT_EQ(x.goodsIdList, y.goodsIdList);
  }
  EXPECT_EQ(a.shutampList, b.shutampList);
  EXPECT_EQ(a.isBonusTime, b.isBonusTime);
  EXPECT_EQ(a.basicEventType, b.basicEventType);
  EXPECT_EQ(a.guideMemberId, b.guideMemberId);
  // Stops before the loop below indexes past the shorter deck. ASSERT_EQ leaves only this helper:
  // the calling test carries on with the failure recorded.
  ASSERT_EQ(a.cyalumeDeck.size(), b.cyalumeDeck.size());
  for (std::size_t i = 0; i < a.cyalumeDeck.size(); ++i) {
    EXPECT_EQ(a.cyalumeDeck[i].cyalumeId, b.cyalumeDeck[i].cyalumeId);
    EXPECT_EQ(a.cyalumeDeck[i].cyalumeCnt, b.cyalumeDeck[i].cyalumeCnt);
  }
}

TEST(ServerMessages, GoldenNoticesParse) {
  // The leading length counts itself: 4 bytes of length, 1 of name length (0x10 = 16), 16 of name
  // and 3 of payload make 24 = 0x18. The payload is a two-byte command index, 5, and the seat, 1.
  const std::vector<uint8_t> frame =
      HexBytes("00 00 00 18 10 6E 6F 74 69 63 65 54 75 72 6E 50 6C 61 79 65 72 00 05 01");
  ByteBuffer received = testing::Received(frame);
  const StreamCipher level1 = testing::TestCipher(SocketSecurityLevel::level1);
  // Moves `received` past the name; ParseNoticeCommand below relies on that position.
  const std::optional<std::string> name = level1.GetCommand(received);
  ASSERT_EQ(name, "noticeTurnPlayer");
  ParsedNotice turn = ParseNoticeCommand(*name, received);
  ASSERT_EQ(turn.outcome, Outcome::kNotice);
  EXPECT_EQ(As<NoticeTurnPlayer>(turn).commandIndex, 5);
  EXPECT_EQ(As<NoticeTurnPlayer>(turn).who, 1);

  // Read as index 7, seat 2, 3 cards remaining, card 0x019C = 412 and a count of zero dobon seats.
  ParsedNotice drop = ParseHex("noticeDropCard", "00 07 02 03 00 00 01 9C 00");
  ASSERT_EQ(drop.outcome, Outcome::kNotice);
  EXPECT_EQ(As<NoticeDropCard>(drop).commandIndex, 7);
  EXPECT_EQ(test::Describe(*drop.command), "DropCard(2,412,remain=3,dobon=[])");

  // `described` is the expected test::Describe text. `index` is the expected command index, or -1
  // for a notice that carries none.
  struct Case {
    std::string_view name, payload, described;
    int16_t index;
  };
  // Integers are sent high byte first: the dobon index 01 00 is 256, not 1. The deal has four
  // hands, each a four-byte count followed by its cards: [101], [], [201, 301], []. Then come 0x2A
  // = 42 cards remaining and the first seat, 3. In the take-card payload the 09 before the count
  // and the two bytes after the cards do not appear in the description.
  const Case cases[] = {
      {"noticeDealCard",
       "00 01 00 00 00 01 00 00 00 65 00 00 00 00 00 00 00 02 00 00 00 C9 00 00 01 2D 00 00 00 "
       "00 2A 03",
       "DealCard(first=3,remain=42)", 1},
      {"noticeTakeCard", "00 02 01 09 02 00 00 00 66 00 00 01 93 00 00", "TakeCard(1,[102,403])",
       2},
      {"noticeTakeCard", "00 02 01 00 00 00 00", "TakeCard(1,[])", 2},
      {"noticePassTurn", "00 03 03", "PassTurn(3)", 3},
      {"noticeDoSelectSuit", "00 04 00", "DoSelectSuit(0)", 4},
      {"noticeSelectWild", "00 05 00 04", "SelectWild(0,4)", 5},
      {"noticeBurst", "00 06 02", "Burst(2)", 6},
      {"noticeDobon", "01 00 02 01 03 01 00", "Dobon([1,3],[0])", 256},
      {"noticeBeginGame", "", "noticeBeginGame", -1},
      {"noticeTalk", "02 00 00 00 2A", "noticeTalk", -1},
      {"noticeShakeCyalume", "01 02 00 00 01 F5 00 00 01 F6", "noticeShakeCyalume", -1},
  };
  for (const Case& c : cases) {
    ParsedNotice parsed = ParseHex(c.name, c.payload);
    ASSERT_EQ(parsed.outcome, Outcome::kNotice) << c.name << " " << c.payload;
    EXPECT_EQ(test::Describe(*parsed.command), c.described);
    // A notice without an index is skipped, since the reference cast to NoticeCommand would throw
    // if its type does not derive from it.
    if (c.index >= 0) {
      EXPECT_EQ(dynamic_cast<const NoticeCommand&>(*parsed.command).commandIndex, c.index);
    }
  }
  // The descriptions of shake and talk are just their names, so the ids they carry have to be
  // checked on the typed notice.
  ParsedNotice shake = ParseHex("noticeShakeCyalume", "01 02 00 00 01 F5 00 00 01 F6");
  EXPECT_EQ(As<NoticeShakeCyalume>(shake).cyalumeIdList, (std::vector<int32_t>{501, 502}));
  EXPECT_EQ(As<NoticeTalk>(ParseHex("noticeTalk", "02 00 00 00 2A")).shutampId, 42);
}

TEST(ServerMessages, BrokenPayloadsAreReportedNotThrown) {
  // `why` serves only the failure message; it says which rule the payload is meant to break.
  struct Case {
    std::string_view name, payload, why;
  };
  // Each payload is meant to break one rule, so it keeps the rest plausible. In the full-stack
  // case one dealt card plus 0x34 = 52 remaining gives 53, one over the deck. The five dobon seats
  // are all present, so that payload is not simply short. Card 414 lies just past 413, which other
  // tests use as a valid card.
  const Case cases[] = {
      {"noticeTurnPlayer", "00 01", "no seat"},
      {"noticeTurnPlayer", "00 01 04", "seat 4"},
      {"noticeBurst", "", "no index"},
      {"noticeTakeCard", "00 01 00 00 35" /* 53 cards */, "more cards than a deck"},
      {"noticeTakeCard", "00 01 00 00 03 00 00 00 65 00 00 00 66", "three cards, two sent"},
      {"noticeTakeCard", "00 01 00 00 01 00 00 01 9E 00 00", "card 414"},
      {"noticeDealCard", "00 01 FF FF FF FF", "negative hand size"},
      {"noticeDealCard", "00 01 7F FF FF FF 00 00 00 65", "hand size far past the message"},
      {"noticeDealCard",
       "00 01 00 00 00 01 00 00 00 65 00 00 00 01 00 00 00 65 00 00 00 00 00 00 00 00 20 00",
       "card 101 in two hands"},
      {"noticeDealCard",
       "00 01 00 00 00 02 00 00 00 65 00 00 00 65 00 00 00 00 00 00 00 00 00 00 00 00 20 00",
       "card 101 twice in one hand"},
      {"noticeDealCard", "00 01 00 00 00 01 00 00 00 65 00 00 00 00 00 00 00 00 00 00 00 00 34 00",
       "one card and a full stack: 53 cards"},
      {"noticeDropCard", "00 01 00 01 00 00 00 00 00", "card 0"},
      {"noticeDropCard", "00 01 00 01 00 00 00 65 05 00 01 02 03 00", "five dobon seats"},
      {"noticeSelectWild", "00 01 00 05", "suit 5"},
      {"noticeSelectWild", "00 01 00 00", "suit 0"},
      {"noticeDobon", "00 01 01 07 00", "seat 7"},
      {"noticeDobon", "00 01 01 02", "return list missing"},
      {"noticeShakeCyalume", "00 03 00 00 00 01", "three ids, one sent"},
      {"noticeTalk", "00 00 00", "stamp id cut short"},
      {"noticeGameResult", "00 01 00 10 41 42", "text cut short"},
  };
  // EXPECT rather than ASSERT lets the loop go on after a failure, so one run reports every
  // payload that was wrongly accepted.
  for (const Case& c : cases) {
    ParsedNotice parsed = ParseHex(c.name, c.payload);
    EXPECT_EQ(parsed.outcome, Outcome::kBroken) << c.name << ": " << c.why;
    EXPECT_EQ(parsed.command, nullptr);
  }
  // Names that are recognised but ignored and a wholly unknown one give the same outcome, which
  // differs from kBroken: the caller can skip them without treating the message as damaged.
  for (std::string_view dropped : {"noticePlayerList", "readyToBeginGame", "noticeRanking", "x"}) {
    EXPECT_EQ(ParseHex(dropped, "00 00 00 00 00 00 00 00").outcome, Outcome::kDropped) << dropped;
  }
}

TEST(ServerMessages, ListenerMessages) {
  ByteBuffer matching(HexBytes("03 04"));
  const std::optional<noticeMatching> progress = ParseNoticeMatching(matching);
  ASSERT_TRUE(progress);
  EXPECT_EQ(progress->count, 3);
  EXPECT_EQ(progress->max, 4);
  ByteBuffer short_matching(HexBytes("03"));
  EXPECT_FALSE(ParseNoticeMatching(short_matching));

  // 2, 1001, 0, "エラー" (UTF-8).
  ByteBuffer error(HexBytes("02 00 00 03 E9 00 09 E3 82 A8 E3 83 A9 E3 83 BC"));
  // The text length, 09, counts bytes and not characters: three characters of three UTF-8 bytes
  // each. The short version further down claims 0x0A = 10 bytes and supplies one.
  const std::optional<NoticeError> notice = ParseNoticeError(error);
  ASSERT_TRUE(notice);
  EXPECT_EQ(notice->resultType, 2);
  EXPECT_EQ(notice->resultCode, 1001);
  EXPECT_EQ(notice->sceneType, 0);
  EXPECT_EQ(notice->dialogMsg, "エラー");
  ByteBuffer short_error(HexBytes("02 00 00 03 E9 00 0A E3"));
  EXPECT_FALSE(ParseNoticeError(short_error));
}

// The required part ends with guideMemberId and the optional tail holds the glow-stick deck.
// Passing false as WriteNotice's last argument leaves the tail out.
TEST(ServerMessages, MatchingCompleteToleratesOnlyItsTail) {
  const NoticeMatchingComplete sent = SampleMatching(true);
  ByteBuffer whole(testing::PayloadOf([&](ByteBuffer& b) { testing::WriteNotice(b, sent); }));
  auto parsed = ParseNoticeMatchingComplete(whole);
  ASSERT_NE(parsed, nullptr);
  ExpectSameMatching(*parsed, sent);

  // Without the tail, or with a glow-stick deck cut short, the required part still counts.
  ByteBuffer no_tail(
      testing::PayloadOf([&](ByteBuffer& b) { testing::WriteNotice(b, sent, false); }));
  parsed = ParseNoticeMatchingComplete(no_tail);
  ASSERT_NE(parsed, nullptr);
  EXPECT_TRUE(parsed->cyalumeDeck.empty());
  EXPECT_EQ(parsed->guideMemberId, 12);

  std::vector<uint8_t> bytes =
      testing::PayloadOf([&](ByteBuffer& b) { testing::WriteNotice(b, sent); });
  // Takes the cut out of the end of the deck, behind guideMemberId, so the required part is
  // untouched and must still be read.
  bytes.resize(bytes.size() - 3);
  ByteBuffer cut_tail(bytes);
  parsed = ParseNoticeMatchingComplete(cut_tail);
  ASSERT_NE(parsed, nullptr);
  EXPECT_EQ(parsed->guideMemberId, 12);
  // The deck's count claims more than is left, so no glow stick is taken from it.
  EXPECT_TRUE(parsed->cyalumeDeck.empty());

  // A cut inside the required part, or a goods count past the message, breaks it.
  std::vector<uint8_t> required =
      testing::PayloadOf([&](ByteBuffer& b) { testing::WriteNotice(b, sent, false); });
  // The three lengths cut the last byte of guideMemberId, stop inside the member list, and leave
  // nothing at all.
  for (std::size_t keep : {required.size() - 1, std::size_t{40}, std::size_t{0}}) {
    ByteBuffer cut(std::span<const uint8_t>(required).first(keep));
    EXPECT_EQ(ParseNoticeMatchingComplete(cut), nullptr) << keep;
  }
  NoticeMatchingComplete lying = SampleMatching(false);
  // Three equal ids give the last member's goods a known size of 12 bytes, which the offset below
  // depends on.
  lying.memberInfoList[3].goodsIdList.assign(3, 9);
  std::vector<uint8_t> over =
      testing::PayloadOf([&](ByteBuffer& b) { testing::WriteNotice(b, lying, false); });
  // The last member's goods count (before 12 goods bytes, the stamps and three fields) says 3;
  // claim 200 instead.
  const std::size_t count_at = over.size() - (3 * 4) - (1 + 5 * 4 + 1 + 1 + 4) - 1;
  // Guards the computed offset: 12 goods bytes, 27 bytes of later fields and the count byte itself
  // put it 40 bytes from the end. If the layout changes, the test stops here instead of
  // overwriting some other field.
  ASSERT_EQ(over[count_at], 3);
  // 200 ids of four bytes would need 800 bytes, while only 39 follow the count.
  over[count_at] = 200;
  ByteBuffer over_long(over);
  EXPECT_EQ(ParseNoticeMatchingComplete(over_long), nullptr);
}

// A template, so that WriteNotice is chosen by the notice's own static type. Passing a base class
// reference would lose that type.
std::vector<uint8_t> NoticePayload(const auto& notice) {
  return testing::PayloadOf([&](ByteBuffer& b) { testing::WriteNotice(b, notice); });
}

// Mixes six embedded messages. The matching notice is held apart from the list, the deal and the
// drop are kept in order with their indices, and the talk, shake and player list entries are left
// out without breaking the snapshot.
TEST(ServerMessages, SnapshotKeepsOnlySequencedNotices) {
  const NoticeMatchingComplete matching = SampleMatching(true);
  NoticeDealCard deal({CardList{101, 102}, CardList{201}, CardList{}, CardList{413}}, 30, 2);
  deal.commandIndex = 1;
  // The arguments follow the wire order: seat 2, 4 cards remaining, card 412, dobon seats. The
  // description prints the card before the remaining count.
  NoticeDropCard drop(2, 4, 412, SeatList{0});
  drop.commandIndex = 2;
  const std::vector<testing::SnapshotEntry> entries = {
      {"noticeMatchingComplete", NoticePayload(matching)},
      {"noticeDealCard", NoticePayload(deal)},
      {"noticeTalk", NoticePayload(NoticeTalk(1, 9))},
      {"noticePlayerList", HexBytes("01 01 01 01 00 00 00 00")},
      {"noticeShakeCyalume", NoticePayload(NoticeShakeCyalume(3, {501}))},
      {"noticeDropCard", NoticePayload(drop)},
  };
  testing::SnapshotTail tail;
  tail.timeLongMs = 12345;
  tail.cyalumeStates = {1, 2, 1};  // one more than the deck holds
  // These stocks take the place of the deck sent in the matching notice: ids 501 and 502 become
  // 601 and 602, with counts 5 and 6.
  tail.cyalumeStocks = {{601, 5, 0}, {602, 6, 0}};
  tail.cyalumeActive = {1, 0};
  ByteBuffer payload(
      testing::PayloadOf([&](ByteBuffer& b) { testing::WriteSnapshot(b, entries, tail, true); }));

  std::shared_ptr<SuccessOchimodori> snapshot = ParseSuccessOchimodori(payload);
  ASSERT_NE(snapshot, nullptr);
  ASSERT_NE(snapshot->noticeMatchingComplete, nullptr);
  EXPECT_EQ(snapshot->noticeMatchingComplete->memberInfoList[2].userId, "user2");
  ASSERT_EQ(snapshot->commandList.size(), 2u);
  EXPECT_EQ(test::Describe(*snapshot->commandList[0]), "DealCard(first=2,remain=30)");
  EXPECT_EQ(snapshot->commandList[0]->commandIndex, 1);
  EXPECT_EQ(test::Describe(*snapshot->commandList[1]), "DropCard(2,412,remain=4,dobon=[0])");
  // The time is sent in milliseconds and kept in seconds: 12345 becomes 12.345.
  EXPECT_FLOAT_EQ(snapshot->remainChoukoTime, 12.345f);
  const auto& deck = snapshot->noticeMatchingComplete->cyalumeDeck;
  // The deck keeps the two entries of the stocks. States are matched to them by position, 1 and 2,
  // and the third state has no entry to go to, so it is ignored. The active list ends up
  // separately in `cyalumeState`.
  ASSERT_EQ(deck.size(), 2u);
  EXPECT_EQ(deck[0].state, 1);
  EXPECT_EQ(deck[1].state, 2);
  EXPECT_EQ(deck[0].cyalumeId, 601);
  EXPECT_EQ(deck[1].cyalumeCnt, 6);
  EXPECT_EQ(snapshot->cyalumeState, (std::vector<int32_t>{1, 0}));
}

// Separates damage that makes the whole snapshot unusable (no matching notice, a broken entry, an
// impossible count) from damage that is tolerated (a negative time, a tail cut short).
TEST(ServerMessages, SnapshotFailures) {
  const auto matching = NoticePayload(SampleMatching(false));
  auto snapshot_of = [](const std::vector<testing::SnapshotEntry>& entries) {
    return testing::PayloadOf(
        [&](ByteBuffer& b) { testing::WriteSnapshot(b, entries, testing::SnapshotTail{}, false); });
  };
  // Takes the bytes by value, so a caller's vector such as `cut` can be altered first and is
  // copied in, leaving the buffer with storage of its own.
  auto parse = [](std::vector<uint8_t> bytes) {
    ByteBuffer buffer(std::move(bytes));
    return ParseSuccessOchimodori(buffer);
  };

  // Without its matching notice a snapshot cannot be replayed.
  EXPECT_EQ(parse(snapshot_of({{"noticeTurnPlayer", HexBytes("00 01 02")}})), nullptr);
  // An embedded notice that is itself broken breaks the snapshot.
  EXPECT_EQ(parse(snapshot_of({{"noticeMatchingComplete", matching},
                               {"noticeTurnPlayer", HexBytes("00 01 09")}})),
            nullptr);
  // Counts: negative entries, more entries than bytes, a byte count past the message.
  EXPECT_EQ(parse(HexBytes("FF FF")), nullptr);
  // 0x7FFF claims 32767 entries with five bytes left.
  EXPECT_EQ(parse(HexBytes("7F FF 00 00 00 00 00")), nullptr);
  std::vector<uint8_t> over = snapshot_of({{"noticeMatchingComplete", matching}});
  // The offset skips the two-byte entry count, the name length byte and the 22 characters of the
  // name, which leads to the entry's four-byte payload size. One more step reaches its
  // second-highest byte, where 0x01 adds 1 << 16 = 65536.
  over[2 + 1 + 22 + 1] = 0x01;  // 65536 bytes more than it holds
  EXPECT_EQ(parse(over), nullptr);
  std::vector<uint8_t> negative = snapshot_of({{"noticeMatchingComplete", matching}});
  // The highest byte of the same size field: 0x80 sets the sign bit and makes the size negative.
  negative[2 + 1 + 22] = 0x80;
  EXPECT_EQ(parse(negative), nullptr);

  // A time left below nothing is nothing.
  testing::SnapshotTail late;
  // Would be -1.5 seconds if it were only converted; the parser must give 0 instead.
  late.timeLongMs = -1500;
  const std::vector<testing::SnapshotEntry> only = {{"noticeMatchingComplete", matching}};
  std::shared_ptr<SuccessOchimodori> overdue = parse(
      testing::PayloadOf([&](ByteBuffer& b) { testing::WriteSnapshot(b, only, late, false); }));
  ASSERT_NE(overdue, nullptr);
  EXPECT_EQ(overdue->remainChoukoTime, 0.0f);

  // A tail cut short keeps what was read.
  std::vector<uint8_t> cut = snapshot_of({{"noticeMatchingComplete", matching}});
  // The entries come before the tail, so the matching notice is already read when the bytes run
  // out and the snapshot remains usable.
  cut.resize(cut.size() - 6);
  std::shared_ptr<SuccessOchimodori> kept = parse(cut);
  ASSERT_NE(kept, nullptr);
  EXPECT_TRUE(kept->commandList.empty());
  EXPECT_EQ(kept->remainChoukoTime, 0.0f);
}

// ParseNoticeCommand takes no pass phrase, so the one for result texts has to come from the
// configuration. SetUp runs before each test of the fixture, ahead of any enciphering or parsing.
class GameResultNotice : public ::testing::Test {
 protected:
  void SetUp() override { testing::UseTestConfig(); }
};

TEST_F(GameResultNotice, DeciphersTheRecordWithPassPhraseOne) {
  const std::string text =
      testing::EncipherGameResult(R"({"resultIndex1":2,"score1":1200,"getCoin":30})");
  // Builds the payload by hand: a two-byte index, a two-byte text length in bytes, then the
  // enciphered text without a terminator.
  ByteBuffer payload(testing::PayloadOf([&](ByteBuffer& b) {
    b.WriteShort(9);
    b.WriteShort(static_cast<int>(text.size()));
    b.WriteBytes({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
  }));
  ParsedNotice parsed = ParseNoticeCommand("noticeGameResult", payload);
  ASSERT_EQ(parsed.outcome, Outcome::kNotice);
  const auto& notice = As<NoticeGameResult>(parsed);
  EXPECT_EQ(notice.commandIndex, 9);
  ASSERT_TRUE(notice.resultJson);
  EXPECT_EQ(notice.resultJson->at("score1").as_int64(), 1200);
}

TEST_F(GameResultNotice, UndecipherableTextIsStillANoticeWithoutRecord) {
  app::RijndaelCrypt other("another pass phrase");
  // The texts fail at different stages: one is not base64, two decipher but hold an array or
  // unfinished JSON instead of an object, and the last is properly enciphered under another pass
  // phrase. In each case the length matches the bytes sent, so the payload itself is readable and
  // must not count as broken.
  const std::string undecipherable[] = {
      "not base64 at all!", "", testing::EncipherGameResult("[1,2,3]"),
      testing::EncipherGameResult("{\"cut\":"), *other.Encrypt(R"({"score1":1})")};
  for (const std::string& text : undecipherable) {
    ByteBuffer payload(testing::PayloadOf([&](ByteBuffer& b) {
      b.WriteShort(3);
      b.WriteShort(static_cast<int>(text.size()));
      b.WriteBytes({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
    }));
    ParsedNotice parsed = ParseNoticeCommand("noticeGameResult", payload);
    ASSERT_EQ(parsed.outcome, Outcome::kNotice) << text;
    EXPECT_FALSE(As<NoticeGameResult>(parsed).resultJson) << text;
  }
}

// Every notice through the server's writer at level 2 and back through the client's reader.
TEST_F(GameResultNotice, RoundTripOfEveryServerMessage) {
  // Separate cipher objects for the two ends, so reading cannot lean on anything the writing
  // object keeps.
  const StreamCipher server = testing::TestCipher(SocketSecurityLevel::level2);
  const StreamCipher client = testing::TestCipher(SocketSecurityLevel::level2);
  // Frames the notice as the server would, reads the name as the client would, then parses what
  // remains. The name check uses EXPECT because ASSERT needs a function returning void, and this
  // lambda returns the parsed notice.
  auto through = [&](const auto& notice) {
    ByteBuffer received = testing::Received(testing::ServerFrame(
        server, notice.MessageName(), [&](ByteBuffer& b) { testing::WriteNotice(b, notice); }));
    EXPECT_EQ(client.GetCommand(received), std::string(notice.MessageName()));
    return ParseNoticeCommand(notice.MessageName(), received);
  };
  std::vector<std::unique_ptr<Command>> sent;
  // Takes the notice by value, so decltype(notice) is its plain concrete type for make_unique. The
  // index is stored only for types derived from NoticeCommand; for the others the argument is
  // ignored.
  auto add = [&](auto notice, int16_t index) {
    if constexpr (std::is_base_of_v<NoticeCommand, decltype(notice)>) notice.commandIndex = index;
    sent.push_back(std::make_unique<decltype(notice)>(std::move(notice)));
  };
  // Five dealt cards and 47 remaining make exactly 52, the largest total a deal may claim. The
  // index -300 checks that the sign survives, and 32767 on the dobon notice checks the top of the
  // 16-bit range.
  add(NoticeDealCard({CardList{101, 213}, CardList{301}, CardList{}, CardList{412, 413}}, 47, 1),
      -300);
  add(NoticeTurnPlayer(3), 1);
  add(NoticeTakeCard(0, CardList{102, 202, 302}), 2);
  add(NoticeDropCard(1, 0, 108, SeatList{0, 2, 3}), 3);
  add(NoticePassTurn(2), 4);
  add(NoticeDoSelectSuit(1), 5);
  add(NoticeSelectWild(1, 2), 6);
  add(NoticeBurst(3), 7);
  add(NoticeDobon(SeatList{0, 1}, SeatList{2}), 32767);
  add(NoticeBeginGame{}, 0);
  add(NoticeTalk(2, 123456), 0);
  add(NoticeShakeCyalume(0, {1, 2, 3}), 0);
  for (const auto& notice : sent) {
    // Recovers the concrete type, since `through` picks its WriteNotice overload by static type
    // and a Command reference would not do. A notice type newly added to `sent` needs a branch
    // here too: otherwise it reaches the last reference cast, which throws.
    ParsedNotice back = [&]() {
      if (auto* n = dynamic_cast<NoticeDealCard*>(notice.get())) return through(*n);
      if (auto* n = dynamic_cast<NoticeTurnPlayer*>(notice.get())) return through(*n);
      if (auto* n = dynamic_cast<NoticeTakeCard*>(notice.get())) return through(*n);
      if (auto* n = dynamic_cast<NoticeDropCard*>(notice.get())) return through(*n);
      if (auto* n = dynamic_cast<NoticePassTurn*>(notice.get())) return through(*n);
      if (auto* n = dynamic_cast<NoticeDoSelectSuit*>(notice.get())) return through(*n);
      if (auto* n = dynamic_cast<NoticeSelectWild*>(notice.get())) return through(*n);
      if (auto* n = dynamic_cast<NoticeBurst*>(notice.get())) return through(*n);
      if (auto* n = dynamic_cast<NoticeDobon*>(notice.get())) return through(*n);
      if (auto* n = dynamic_cast<NoticeBeginGame*>(notice.get())) return through(*n);
      if (auto* n = dynamic_cast<NoticeTalk*>(notice.get())) return through(*n);
      return through(dynamic_cast<NoticeShakeCyalume&>(*notice));
    }();
    ASSERT_EQ(back.outcome, Outcome::kNotice) << notice->MessageName();
    EXPECT_EQ(test::Describe(*back.command), test::Describe(*notice));
    EXPECT_EQ(back.command->IsSequenced(), notice->IsSequenced());
    // Checked on both sides just above, as the reference casts throw for a command that is not a
    // NoticeCommand.
    if (notice->IsSequenced()) {
      EXPECT_EQ(dynamic_cast<NoticeCommand&>(*back.command).commandIndex,
                dynamic_cast<NoticeCommand&>(*notice).commandIndex);
    }
  }
  // Descriptions leave out the dealt hands, the shaken ids and the stamp id, so equal descriptions
  // do not prove these arrived. They are compared directly here.
  const ParsedNotice deal = through(dynamic_cast<NoticeDealCard&>(*sent[0]));
  EXPECT_EQ(As<NoticeDealCard>(deal).deck[3], (CardList{412, 413}));
  const ParsedNotice shake = through(NoticeShakeCyalume(0, {1, 2, 3}));
  EXPECT_EQ(As<NoticeShakeCyalume>(shake).cyalumeIdList, (std::vector<int32_t>{1, 2, 3}));
  const ParsedNotice talk = through(NoticeTalk(2, 123456));
  EXPECT_EQ(As<NoticeTalk>(talk).shutampId, 123456);

  // Sent apart from the list above because its text has to be enciphered and deciphered on the
  // way; the whole JSON record is compared, negative score included.
  NoticeGameResult result(boost::json::parse(R"({"score2":-5})").as_object());
  result.commandIndex = 40;
  ParsedNotice back_result = through(result);
  ASSERT_EQ(back_result.outcome, Outcome::kNotice);
  EXPECT_EQ(As<NoticeGameResult>(back_result).resultJson, result.resultJson);

  // The listener's own messages.
  noticeMatching progress;
  progress.count = 2;
  progress.max = 4;
  // The listener's messages have parsers of their own, so they cannot use `through`, which ends in
  // ParseNoticeCommand. Each is framed under its literal name, and GetCommand must run before the
  // parser to move the buffer past that name.
  ByteBuffer progress_in = testing::Received(testing::ServerFrame(
      server, "noticeMatching", [&](ByteBuffer& b) { testing::WriteNotice(b, progress); }));
  ASSERT_EQ(client.GetCommand(progress_in), "noticeMatching");
  EXPECT_EQ(ParseNoticeMatching(progress_in)->max, 4);
  NoticeError error;
  error.resultType = 1;
  // Negative, to check that the four-byte result code keeps its sign.
  error.resultCode = -7;
  error.sceneType = 3;
  error.dialogMsg = "bye";
  ByteBuffer error_in = testing::Received(testing::ServerFrame(
      server, "noticeError", [&](ByteBuffer& b) { testing::WriteNotice(b, error); }));
  ASSERT_EQ(client.GetCommand(error_in), "noticeError");
  const auto error_back = ParseNoticeError(error_in);
  ASSERT_TRUE(error_back);
  EXPECT_EQ(error_back->resultCode, -7);
  EXPECT_EQ(error_back->sceneType, 3);
  EXPECT_EQ(error_back->dialogMsg, "bye");
  const NoticeMatchingComplete matching = SampleMatching(true);
  ByteBuffer matching_in = testing::Received(testing::ServerFrame(
      server, "noticeMatchingComplete", [&](ByteBuffer& b) { testing::WriteNotice(b, matching); }));
  ASSERT_EQ(client.GetCommand(matching_in), "noticeMatchingComplete");
  auto matching_back = ParseNoticeMatchingComplete(matching_in);
  ASSERT_NE(matching_back, nullptr);
  ExpectSameMatching(*matching_back, matching);
}

}  // namespace
}  // namespace dobon::match
