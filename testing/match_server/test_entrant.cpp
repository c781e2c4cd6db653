/*
 * Plays one seat of a match over a socket. Start connects and sends the login on the caller's
 * thread, then leaves the socket to Run, which cuts the received bytes into frames and passes each
 * command name with its payload to Handle. Handle answers the joining messages directly and turns
 * later notices into changes to hand_ and field_, from which Act picks a move. The test follows
 * progress through copies of outcome_ taken under mutex_.
 */
#include "testing/match_server/test_entrant.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "app/app_config.h"
#include "match/dobon_const.h"
#include "match/frame_assembler.h"
#include "match/match_message_parser.h"
#include "match/match_messages.h"
#include "match/notices.h"
#include "match/player.h"

namespace dobon::testing {
namespace {

using match::ByteBuffer;
using match::DobonConst;

// The longest Run sleeps in poll before it looks at stop_ again, so an idle entrant delays the
// destructor's join by about this much.
constexpr int kPollMs = 20;

}  // namespace

TestEntrant::TestEntrant(int port, MatchPlayer player, std::uint64_t seed)
    : port_(port),
      player_(std::move(player)),
      random_(seed),
      cipher_(app::AppConfig::Current().streamKeyPrefix) {}

// The order matters: stop_ lets Run leave its loop, the join waits for that, and only then is the
// socket closed, so the thread can't poll a descriptor that is closed or already reused.
TestEntrant::~TestEntrant() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  if (fd_ >= 0) ::close(fd_);
}

// On failure no thread is started, and a socket that was opened stays in fd_ for the destructor to
// close.
bool TestEntrant::Start() {
  fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd_ < 0) return false;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port_));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return false;
  match::AuthenticateMessage auth;
  auth.userId = static_cast<int32_t>(player_.userId);
  auth.deviceKey = "test-device";
  auth.multiToken = player_.token;
  auth.appVer = "1.0.0";
  auth.multiAuthKey = player_.authKey;
  // Sent before the thread exists, so this use of cipher_ can't overlap with the thread's own.
  Send(auth);
  thread_ = std::thread([this] { Run(); });
  return true;
}

template <class Message>
void TestEntrant::Send(const Message& message) {
  ByteBuffer buffer = match::BuildMessage(cipher_, message);
  // The message type picks the flag that Seal gets, while SendRaw passes false whatever the name.
  cipher_.Seal(buffer, Message::kClear);
  Write(buffer);
}

// The payload is not checked against the name, so a test can pair a real command name with a body
// of the wrong length or values.
void TestEntrant::SendRaw(std::string_view name, std::span<const std::uint8_t> payload) {
  ByteBuffer buffer = cipher_.CreateMessageBuffer(name, false);
  buffer.WriteBytes(payload);
  cipher_.Seal(buffer, false);
  Write(buffer);
}

void TestEntrant::Write(const ByteBuffer& buffer) {
  auto bytes = buffer.Content();
  // send may take only part of the data: if 100 of 300 bytes go out, the span shrinks to the other
  // 200 and the loop goes on.
  while (!bytes.empty()) {
    // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise SIGPIPE
    // could kill the whole test process.
    const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes = bytes.subspan(static_cast<std::size_t>(n));
  }
}

bool TestEntrant::WaitForEnd(std::chrono::milliseconds timeout) {
  const auto until = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < until) {
    if (outcome().ended) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // A last look catches an end that came during the final sleep, and makes a zero timeout a plain
  // check.
  return outcome().ended;
}

TestEntrant::Outcome TestEntrant::outcome() const {
  std::lock_guard lock(mutex_);
  return outcome_;
}

void TestEntrant::Run() {
  // Kept outside the loop because a frame can be spread over several recv calls.
  match::FrameAssembler assembler;
  std::vector<std::uint8_t> chunk(4096);
  // An empty reason, or one that comes after the result, ends the match without adding an error.
  auto end = [this](std::string why) {
    std::lock_guard lock(mutex_);
    if (!why.empty() && !outcome_.result) outcome_.errors.push_back(std::move(why));
    outcome_.ended = true;
  };
  while (!stop_) {
    pollfd p{fd_, POLLIN, 0};
    const int ready = ::poll(&p, 1, kPollMs);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) continue;
    const ssize_t got = ::recv(fd_, chunk.data(), chunk.size(), 0);
    if (got < 0 && errno == EINTR) continue;
    // A recv of 0 means the server closed the connection, which is a normal end once the result is
    // in.
    if (got <= 0) return end(outcome().result ? "" : "the connection closed");
    std::vector<ByteBuffer> frames;
    if (!assembler.Append({chunk.data(), static_cast<std::size_t>(got)}, frames)) {
      return end("broken framing");
    }
    for (ByteBuffer& frame : frames) {
      const auto name = cipher_.GetCommand(frame);
      if (!name) return end("an unreadable name");
      Handle(*name, frame);
      // Frames left in the same batch are dropped once the match has ended.
      if (outcome().ended) return;
    }
  }
}

void TestEntrant::Handle(const std::string& name, ByteBuffer& payload) {
  auto fail = [this](std::string why) {
    std::lock_guard lock(mutex_);
    outcome_.errors.push_back(std::move(why));
    outcome_.ended = true;
  };
  if (name == "successAuthenticate") {
    // Has to come before either reply, because Send seals with the cipher set up here.
    if (!cipher_.InitCrypt(payload)) return fail("a broken cipher offer");
    if (rejoin) return Send(match::OchimodoriMessage{});
    match::MatchingMessage matching;
    matching.useHeartCnt = 1;
    matching.cardDeckId = 1;
    matching.totalPctg = totalPctg;
    return Send(matching);
  }
  if (name == "noticeError") {
    const auto error = match::ParseNoticeError(payload);
    return fail(error ? error->dialogMsg : "a broken error notice");
  }
  if (name == "noticeMatchingComplete") {
    const auto matched = match::ParseNoticeMatchingComplete(payload);
    if (!matched) return fail("a broken matching notice");
    for (int i = 0; i < 4; ++i) {
      const auto& member = matched->memberInfoList[i];
      // Locked once per pass and released before the seat check below, since fail takes the same
      // non-recursive mutex.
      std::lock_guard lock(mutex_);
      if (member.userId == player_.publicId) outcome_.seat = i;
      outcome_.support[i] = member.issuiRyoku;
      outcome_.goods[i] = member.goodsIdList;
    }
    // The seat is still -1 when no member carried this player's public id.
    if (outcome_.seat < 0) return fail("not among the entrants");
    stamps_ = matched->shutampList;
    Send(match::ReadyToBeginGameMessage{});
    return Send(match::ReadyToReceiveDealCardMessage{});
  }
  match::ParsedNotice parsed = match::ParseNoticeCommand(name, payload);
  if (parsed.outcome == match::ParsedNotice::Outcome::kBroken) return fail("a broken " + name);
  if (!parsed.command) return;
  {
    std::lock_guard lock(mutex_);
    ++outcome_.notices;
  }
  match::Command* c = parsed.command.get();
  // Returning true removes the hook, but the entrant still handles this notice as usual.
  if (misbehave && misbehave(*this, *c)) misbehave = nullptr;
  if (auto* n = dynamic_cast<match::NoticeDealCard*>(c)) {
    // The mask keeps the index within 0 to 3: seat 2 stays 2, and the unset seat -1 becomes 3.
    hand_ = n->deck[outcome_.seat & 3];
  } else if (auto* n = dynamic_cast<match::NoticeTurnPlayer*>(c)) {
    if (Mine(n->who)) {
      took_ = false;
      Act();
    }
  } else if (auto* n = dynamic_cast<match::NoticeTakeCard*>(c)) {
    // A draw by any seat lifts the restriction, and this must happen before Act so that PickCard
    // sees the updated field.
    field_.restrictDraw2 = field_.restrictDraw3 = false;
    if (Mine(n->who)) {
      for (int32_t card : n->cardList) hand_.push_back(card);
      // A full hand has burst: the match is over.
      if (hand_.size() < static_cast<std::size_t>(DobonConst::BURST_CARD_COUNT)) Act();
    }
  } else if (auto* n = dynamic_cast<match::NoticeDropCard*>(c)) {
    const int32_t number = DobonConst::GetCardNum(n->cardId);
    field_.lastCardId = n->cardId;
    field_.currentSuit = DobonConst::GetCardSuite(n->cardId);
    field_.currentNumber = number;
    field_.restrictDraw2 = number == DobonConst::NUMBER_2;
    field_.restrictDraw3 = number == DobonConst::NUMBER_3;
    // The card leaves the hand on the server's notice, not when Act sends it, so hand_ follows
    // what the server announced.
    if (Mine(n->who)) hand_.erase_first(n->cardId);
    if (n->canDobonPlayers.contains(outcome_.seat)) Send(match::DobonMessage{0, true});
  } else if (auto* n = dynamic_cast<match::NoticeDoSelectSuit*>(c)) {
    if (Mine(n->who)) Send(match::SelectWildMessage{match::Player::ChooseSuit(hand_, random_), 0});
  } else if (auto* n = dynamic_cast<match::NoticeSelectWild*>(c)) {
    // Replaces the suit that the dropped card itself had set.
    field_.currentSuit = n->suit;
  } else if (auto* n = dynamic_cast<match::NoticeDobon*>(c)) {
    if (n->canDobonReturnPlayerList.contains(outcome_.seat)) Send(match::DobonMessage{0, true});
  } else if (dynamic_cast<match::NoticeTalk*>(c)) {
    std::lock_guard lock(mutex_);
    ++outcome_.stampsReceived;
  } else if (auto* n = dynamic_cast<match::NoticeGameResult*>(c)) {
    std::lock_guard lock(mutex_);
    outcome_.result = n->resultJson;
    // Set under the same lock as the result, so a reader that sees ended also sees the result.
    outcome_.ended = true;
  }
}

// Sends one move per call: a drop if PickCard finds a card, else a draw, else a pass. After a
// draw, the take notice calls Act again with took_ set, so a turn of draw then pass adds 2 to
// moves.
void TestEntrant::Act() {
  if (!stamped_ && !stamps_.empty()) {
    stamped_ = true;
    Send(match::TalkMessage{stamps_.front()});
    std::lock_guard lock(mutex_);
    ++outcome_.stampsSent;
  }
  const int32_t card = match::Player::PickCard(hand_, field_, random_);
  if (card != DobonConst::NULL_CARD) {
    Send(match::DropCardMessage{card, 0});
  } else if (!took_) {
    took_ = true;
    Send(match::TakeCardMessage{});
  } else {
    Send(match::PassTurnMessage{0});
  }
  std::lock_guard lock(mutex_);
  ++outcome_.moves;
}

}  // namespace dobon::testing
