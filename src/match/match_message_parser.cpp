/*
 * Turns binary server messages into notice objects and never lets a std::exception out to the
 * caller. A name is looked up in a table whose entry reads the payload through WireReader; a bad
 * value or a short buffer throws, Guarded turns that into false, and the public function reports a
 * broken or absent result. The reconnect snapshot goes through the same parsers again for the
 * messages embedded in it. Required parts and optional tails are read in separate guarded passes
 * over one buffer, the second going on where the first stopped, so a cut tail does not cost the
 * message.
 */
#include "match/match_message_parser.h"

#include <algorithm>
#include <boost/json/parse.hpp>
#include <exception>
#include <limits>
#include <type_traits>
#include <utility>

#include "app/app_config.h"
#include "app/rijndael_crypt.h"
#include "match/dobon_const.h"

namespace dobon::match {
namespace {

// Wire sizes of one element. They feed the count checks, so they have to match what Card(), Seat()
// and I32() consume.
constexpr std::size_t kCardBytes = 4;
constexpr std::size_t kSeatBytes = 1;
constexpr std::size_t kIntBytes = 4;
// The largest count a byte can hold, so this limit never refuses a Count8; the bytes remaining are
// what bounds it.
constexpr std::size_t kByteListMax = std::numeric_limits<uint8_t>::max();
// An embedded message: at least a name count byte and its i32 byte count.
constexpr std::size_t kMinEmbeddedBytes = 1 + 4;

// Field readers that check values where they enter; every failure is a ReadFailure, which the
// public readers turn into a broken message.
class WireReader {
 public:
  // Keeps a reference and no position of its own. A second reader on the same buffer therefore
  // goes on where the first one stopped.
  explicit WireReader(ByteBuffer& buffer) : b_(buffer) {}

  ByteBuffer& buffer() { return b_; }
  uint8_t U8() { return b_.ReadByte(); }
  int16_t I16() { return b_.ReadShort(); }
  int32_t I32() { return b_.ReadInt(); }
  std::string Str8() { return b_.ReadString8(); }
  std::string Str16() { return b_.ReadString16(); }

  // Checked on entry, so a seat that gets past this point can be used as an index into the four
  // seats.
  int32_t Seat() {
    const int32_t seat = b_.ReadByte();
    if (!DobonConst::IsSeat(seat)) throw ReadFailure("seat out of range");
    return seat;
  }
  int32_t Suit() {
    const int32_t suit = b_.ReadByte();
    if (!DobonConst::IsSuit(suit)) throw ReadFailure("suit out of range");
    return suit;
  }
  int32_t Card() {
    const int32_t card = b_.ReadInt();
    if (!DobonConst::IsCardId(card)) throw ReadFailure("not a card");
    return card;
  }

  // A count of elements of `size` bytes, proven to fit what remains and `max`.
  std::size_t Count8(std::size_t size, std::size_t max) { return Checked(U8(), size, max); }
  // The wire value is signed, so a count above 32767 arrives negative and is refused in Checked().
  std::size_t Count16(std::size_t size, std::size_t max) { return Checked(I16(), size, max); }
  std::size_t Count32(std::size_t size, std::size_t max) { return Checked(I32(), size, max); }

  // `n` must come from a Count call given this list's capacity, since nothing here compares it
  // with N. Clearing first means that a reused list holds the new cards alone.
  template <std::size_t N>
  void Cards(std::size_t n, FixedList<int32_t, N>& out) {
    out.clear();
    for (std::size_t i = 0; i < n; ++i) out.push_back(Card());
  }
  template <std::size_t N>
  void Seats(std::size_t n, FixedList<int32_t, N>& out) {
    out.clear();
    for (std::size_t i = 0; i < n; ++i) out.push_back(Seat());
  }
  // Reserves before it reads, so an unchecked `n` could ask for far more memory than the message
  // justifies.
  std::vector<int32_t> Ints(std::size_t n) {
    std::vector<int32_t> out;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) out.push_back(I32());
    return out;
  }

 private:
  // The signed 64-bit parameter takes all three count widths unchanged. The sign test must come
  // before the cast: -1 would turn into a huge std::size_t. A count of 5 with 4-byte elements then
  // needs 20 bytes still in the buffer.
  std::size_t Checked(int64_t count, std::size_t size, std::size_t max) {
    if (count < 0) throw ReadFailure("negative count");
    b_.CheckCount(static_cast<std::size_t>(count), size, max);
    return static_cast<std::size_t>(count);
  }

  ByteBuffer& b_;
};

// Runs `body` on the buffer; false on any failure, so nothing escapes the module.
template <class Body>
bool Guarded(ByteBuffer& payload, Body&& body) noexcept {
  // What `body` had stored before a failure stays stored; the caller decides whether to drop or
  // keep it. The function is noexcept, so a `body` that throws something not derived from
  // std::exception ends the program.
  try {
    WireReader r(payload);
    body(r);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

void ReadPayload(WireReader& r, NoticeDealCard& n) {
  // The count is an argument, so it is read before Cards() starts on the cards that follow it.
  // Unlike the other lists here, each hand has a 32-bit count.
  for (CardList& hand : n.deck) r.Cards(r.Count32(kCardBytes, CardList::capacity()), hand);
  n.remainStack = r.U8();
  n.currentPlayerIndex = r.Seat();
}
void ReadPayload(WireReader& r, NoticeTurnPlayer& n) {
  n.who = r.Seat();
}
void ReadPayload(WireReader& r, NoticeTakeCard& n) {
  n.who = r.Seat();
  // This byte and the two after the cards are not kept, but they must be read to stay in step. A
  // message that lacks them counts as broken.
  r.U8();
  r.Cards(r.Count8(kCardBytes, CardList::capacity()), n.cardList);
  r.U8();
  r.U8();
}
void ReadPayload(WireReader& r, NoticeDropCard& n) {
  n.who = r.Seat();
  n.remain = r.U8();
  n.cardId = r.Card();
  r.Seats(r.Count8(kSeatBytes, SeatList::capacity()), n.canDobonPlayers);
}
void ReadPayload(WireReader& r, NoticePassTurn& n) {
  n.who = r.Seat();
}
void ReadPayload(WireReader& r, NoticeDoSelectSuit& n) {
  n.who = r.Seat();
}
void ReadPayload(WireReader& r, NoticeSelectWild& n) {
  n.who = r.Seat();
  n.suit = r.Suit();
}
void ReadPayload(WireReader& r, NoticeBurst& n) {
  n.who = r.Seat();
}
void ReadPayload(WireReader& r, NoticeDobon& n) {
  r.Seats(r.Count8(kSeatBytes, SeatList::capacity()), n.doDobonPlayerList);
  r.Seats(r.Count8(kSeatBytes, SeatList::capacity()), n.canDobonReturnPlayerList);
}
void ReadPayload(WireReader& r, NoticeGameResult& n) {
  // A result that can't be deciphered does not throw; it leaves `resultJson` empty, and IsValid()
  // in Parse has the last word.
  n.resultJson = DecipherGameResult(r.Str16());
}
// Nothing to read, but the overload must exist for Parse to be instantiated for this type.
void ReadPayload(WireReader& /*r*/, NoticeBeginGame& /*n*/) {}
void ReadPayload(WireReader& r, NoticeTalk& n) {
  n.who = r.Seat();
  n.shutampId = r.I32();
}
void ReadPayload(WireReader& r, NoticeShakeCyalume& n) {
  n.who = r.Seat();
  n.cyalumeIdList = r.Ints(r.Count8(kIntBytes, kByteListMax));
}

template <class T>
ParsedNotice Parse(ByteBuffer& payload) {
  auto notice = std::make_unique<T>();
  const bool read = Guarded(payload, [&](WireReader& r) {
    // Types derived from NoticeCommand carry a 16-bit index ahead of their fields. For the others
    // nothing is read, as those bytes already belong to the payload.
    if constexpr (std::is_base_of_v<NoticeCommand, T>) notice->commandIndex = r.I16();
    ReadPayload(r, *notice);
  });
  // IsValid() runs only after a complete read, so it never sees a half-filled notice. Bytes left
  // over at the end are not looked at.
  if (!read || !notice->IsValid()) return {ParsedNotice::Outcome::kBroken, nullptr};
  return {ParsedNotice::Outcome::kNotice, std::move(notice)};
}

using NoticeParser = ParsedNotice (*)(ByteBuffer&);
struct NoticeEntry {
  std::string_view name;
  NoticeParser parse;
};
// A further notice needs a ReadPayload overload and a row here. Names are compared exactly,
// including case.
constexpr NoticeEntry kNotices[] = {
    {"noticeDealCard", Parse<NoticeDealCard>},
    {"noticeTurnPlayer", Parse<NoticeTurnPlayer>},
    {"noticeTakeCard", Parse<NoticeTakeCard>},
    {"noticeDropCard", Parse<NoticeDropCard>},
    {"noticePassTurn", Parse<NoticePassTurn>},
    {"noticeDoSelectSuit", Parse<NoticeDoSelectSuit>},
    {"noticeSelectWild", Parse<NoticeSelectWild>},
    {"noticeBurst", Parse<NoticeBurst>},
    {"noticeDobon", Parse<NoticeDobon>},
    {"noticeGameResult", Parse<NoticeGameResult>},
    {"noticeBeginGame", Parse<NoticeBeginGame>},
    {"noticeTalk", Parse<NoticeTalk>},
    {"noticeShakeCyalume", Parse<NoticeShakeCyalume>},
};

// Required part of the matching notice; the tail is read apart.
void ReadMatchingComplete(WireReader& r, NoticeMatchingComplete& n) {
  for (NoticeMatchingComplete::MemberInfo& m : n.memberInfoList) {
    m.userId = r.Str8();
    m.cardId = r.I32();
    m.iconId = r.I32();
    m.iconLv = r.I32();
    m.syogoId = r.I32();
    m.syogoCnt = r.I32();
    m.playerRank = r.I32();
    m.userType = r.I32();
    m.playerName = r.Str8();
    // Sent as a whole number of tenths: 35 becomes 3.5.
    m.issuiRyoku = static_cast<float>(r.I32()) / 10.0f;
    m.goodsIdList = r.Ints(r.Count8(kIntBytes, kByteListMax));
  }
  n.shutampList = r.Ints(r.Count8(kIntBytes, kByteListMax));
  // Only 1 means true; any other byte, such as 2, reads as false.
  n.isBonusTime = r.U8() == 1;
  n.basicEventType = r.U8();
  n.guideMemberId = r.I32();
}

// The first list is read over to reach the deck. The count check covers whole pairs of 8 bytes, so
// 3 entries need 24 bytes left; the loop can't run dry halfway, and the deck is either complete or
// untouched.
void ReadMatchingCompleteTail(WireReader& r, NoticeMatchingComplete& n) {
  r.Ints(r.Count8(kIntBytes, kByteListMax));
  const std::size_t count = r.Count8(2 * kIntBytes, kByteListMax);
  n.cyalumeDeck.clear();
  n.cyalumeDeck.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    Game::CyalumeInfo info;
    info.cyalumeId = r.I32();
    info.cyalumeCnt = r.I32();
    n.cyalumeDeck.push_back(info);
  }
}

// The glow-stick part of the snapshot's tail. Entries past the matching notice's deck have no
// glow stick to describe and are read over.
void ReadCyalumeTail(WireReader& r, SuccessOchimodori& s) {
  // Needs the matching notice to be present; ParseSuccessOchimodori returns before this call when
  // it is not.
  std::vector<Game::CyalumeInfo>& deck = s.noticeMatchingComplete->cyalumeDeck;
  const std::size_t states = r.Count8(1, kByteListMax);
  for (std::size_t i = 0; i < states; ++i) {
    // Read before the bounds test, so that surplus entries still move the buffer on to the next
    // list.
    const int32_t state = r.U8();
    if (i < deck.size()) deck[i].state = state;
  }
  const std::size_t stocks = r.Count8(2 * kIntBytes, kByteListMax);
  for (std::size_t i = 0; i < stocks; ++i) {
    const int32_t id = r.I32();
    const int32_t count = r.I32();
    if (i < deck.size()) {
      // Matched by position, not by id: the snapshot's id and count replace what the matching
      // notice gave for that slot.
      deck[i].cyalumeId = id;
      deck[i].cyalumeCnt = count;
    }
  }
  const std::size_t active = r.Count8(1, kByteListMax);
  for (std::size_t i = 0; i < active; ++i) s.cyalumeState.push_back(r.U8());
}

// One embedded message of the snapshot, parsed as a message of its own.
void ReadEmbedded(WireReader& r, SuccessOchimodori& s) {
  const std::string name = r.Str8();
  ByteBuffer& outer = r.buffer();
  const std::size_t size = r.Count32(1, std::numeric_limits<int32_t>::max());
  // The message gets a buffer of its own, so its parser can't read into the next one. The outer
  // buffer is already past it, however much of it the parser uses.
  ByteBuffer inner(outer.ReadBytes(size));
  // Handled ahead of the table because it has its own parser and is stored apart from the
  // commands. If it occurs twice, the later one replaces the earlier.
  if (name == "noticeMatchingComplete") {
    s.noticeMatchingComplete = ParseNoticeMatchingComplete(inner);
    if (!s.noticeMatchingComplete) throw ReadFailure("broken matching notice");
    return;
  }
  ParsedNotice parsed = ParseNoticeCommand(name, inner);
  if (parsed.outcome == ParsedNotice::Outcome::kBroken) throw ReadFailure("broken notice");
  // Only the sequenced notices replay the match; stamps and glow-stick shakes are past.
  if (parsed.outcome == ParsedNotice::Outcome::kNotice && parsed.command->IsSequenced()) {
    // The cast is unchecked, so IsSequenced() may be true only for types derived from
    // NoticeCommand. release() hands ownership to the list's new pointer.
    s.commandList.emplace_back(static_cast<NoticeCommand*>(parsed.command.release()));
  }
}

}  // namespace

ParsedNotice ParseNoticeCommand(std::string_view name, ByteBuffer& payload) {
  for (const NoticeEntry& entry : kNotices) {
    if (entry.name == name) return entry.parse(payload);
  }
  // An unknown name leaves the payload unread and returns a default ParsedNotice, without a
  // command.
  return {};
}

std::optional<noticeMatching> ParseNoticeMatching(ByteBuffer& payload) {
  noticeMatching n;
  if (!Guarded(payload, [&](WireReader& r) {
        n.count = r.U8();
        n.max = r.U8();
      })) {
    return std::nullopt;
  }
  return n;
}

std::unique_ptr<NoticeMatchingComplete> ParseNoticeMatchingComplete(ByteBuffer& payload) {
  auto n = std::make_unique<NoticeMatchingComplete>();
  if (!Guarded(payload, [&](WireReader& r) { ReadMatchingComplete(r, *n); })) return nullptr;
  // Older servers end the message early: the tail is optional, what was read stays.
  Guarded(payload, [&](WireReader& r) { ReadMatchingCompleteTail(r, *n); });
  return n;
}

std::shared_ptr<SuccessOchimodori> ParseSuccessOchimodori(ByteBuffer& payload) {
  auto s = std::make_shared<SuccessOchimodori>();
  const bool read = Guarded(payload, [&](WireReader& r) {
    // Checks the count against the smallest possible entry: 100 entries need at least 500 bytes
    // left.
    const std::size_t entries = r.Count16(kMinEmbeddedBytes, std::numeric_limits<int16_t>::max());
    for (std::size_t i = 0; i < entries; ++i) ReadEmbedded(r, *s);
  });
  // One broken embedded notice discards the whole snapshot. So does a missing matching notice,
  // which the tail below dereferences.
  if (!read || !s->noticeMatchingComplete) return nullptr;
  // This pass is optional too, and its outcome is ignored. The time comes in thousandths: 2500
  // gives 2.5, and -300 is raised to 0. With an empty deck the glow-stick lists are left unread.
  Guarded(payload, [&](WireReader& r) {
    // A time left is never below nothing.
    s->remainChoukoTime = std::max(0.0f, static_cast<float>(r.I16()) / 1000.0f);
    r.I16();  // base time left
    r.I16();  // count
    if (!s->noticeMatchingComplete->cyalumeDeck.empty()) ReadCyalumeTail(r, *s);
  });
  return s;
}

std::optional<NoticeError> ParseNoticeError(ByteBuffer& payload) {
  NoticeError n;
  // All four fields are required; a message cut inside the text gives no error object at all.
  if (!Guarded(payload, [&](WireReader& r) {
        n.resultType = r.U8();
        n.resultCode = r.I32();
        n.sceneType = r.U8();
        n.dialogMsg = r.Str8();
      })) {
    return std::nullopt;
  }
  return n;
}

std::optional<boost::json::object> DecipherGameResult(std::string_view text) {
  try {
    // Built inside the try block, so that a failure to set up the cipher also ends as an empty
    // result.
    app::RijndaelCrypt crypt(app::AppConfig::Current().passPhraseServer);
    std::optional<std::string> plain = crypt.Decrypt(text);
    if (!plain) return std::nullopt;
    boost::json::error_code ec;
    // With an error code passed in, malformed JSON is reported through `ec` and does not throw.
    // JSON that is valid but not an object, such as a list, is refused as well.
    boost::json::value value = boost::json::parse(*plain, ec);
    if (ec || !value.is_object()) return std::nullopt;
    return std::move(value.get_object());
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace dobon::match
