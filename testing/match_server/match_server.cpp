/*
 * Accepts loopback connections, admits players through the backend, gathers them into matches of
 * four and plays these by the rules engine. One thread runs the io_context and owns sessions,
 * waiting list and matches without locks; outside calls are posted to it, and a mutex guards the
 * refusals and the finished count. A frame goes from Session::Read through Handle to Join, Move or
 * Rejoin. After a change to the game, Flush sends the engine's notices and then finishes the match
 * or schedules a computer's move. Start must come first; Stop ends and joins the thread.
 */
#include "testing/match_server/match_server.h"

#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <boost/asio.hpp>
#include <deque>
#include <future>
#include <optional>
#include <set>
#include <stdexcept>

#include "match/dobon_const.h"
#include "match/dobon_logic.h"
#include "match/frame_assembler.h"
#include "match/game.h"
#include "match/local_server.h"
#include "match/match_messages.h"
#include "match/notices.h"
#include "match/player.h"
#include "match/random_source.h"
#include "testing/game_server/server_log.h"
#include "testing/match_server_codec.h"

namespace dobon::match_server {
namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using game_server::MatchEntrant;
using match::ByteBuffer;

constexpr int kSeats = 4;
constexpr std::int32_t kComputerType = 1000;
// switchCyalume accepts slots 0 to 7.
constexpr int kCyalumeSlots = 8;
constexpr std::int16_t kSnapshotThinkMs = 25000;
// How long the deal waits for every player's introduction to end.
constexpr std::chrono::seconds kReadyWait{30};
// Error notices: the client shows the text and goes back to the title.
constexpr std::int32_t kErrorResultType = 2;
constexpr std::int32_t kErrorSceneTitle = 3;
// Sent when the backend admits no such player; the next code answers a second entry and a rejoin
// without a running match.
constexpr std::int32_t kRefusedEntry = 1003;
constexpr std::int32_t kNoMatch = 1004;
// The log lines kept for Refusals.
constexpr std::size_t kKeptLines = 1000;
// How long the accept loop rests after a failure (no descriptor left, no memory).
constexpr std::chrono::milliseconds kAcceptRest{100};

// 0 asks for a random seed; any other value is used as it is, which makes a run repeatable.
std::uint64_t SeedOrRandom(std::uint64_t seed) {
  if (seed != 0) return seed;
  RAND_bytes(reinterpret_cast<unsigned char*>(&seed), sizeof seed);
  return seed;
}

// Eight random bytes as 16 lower-case hex digits, the high half of each first: 0x3f gives "3f".
std::string RandomSeedText() {
  static constexpr char kHex[] = "0123456789abcdef";
  std::array<unsigned char, 8> raw{};
  RAND_bytes(raw.data(), static_cast<int>(raw.size()));
  std::string text;
  for (unsigned char b : raw) {
    text += kHex[b >> 4];
    text += kHex[b & 15];
  }
  return text;
}

// The payload of one notice as the wire carries it; false for a notice no client receives.
bool WritePayload(const match::Command& notice, ByteBuffer& out) {
  using namespace match;
  // The comma writes the payload and then returns true. A new notice type that clients should
  // receive needs a line here; without one Flush leaves it out of both the sending and the
  // history.
  if (auto* n = dynamic_cast<const NoticeDealCard*>(&notice))
    return testing::WriteNotice(out, *n), true;
  if (auto* n = dynamic_cast<const NoticeTurnPlayer*>(&notice))
    return testing::WriteNotice(out, *n), true;
  if (auto* n = dynamic_cast<const NoticeTakeCard*>(&notice))
    return testing::WriteNotice(out, *n), true;
  if (auto* n = dynamic_cast<const NoticeDropCard*>(&notice))
    return testing::WriteNotice(out, *n), true;
  if (auto* n = dynamic_cast<const NoticePassTurn*>(&notice))
    return testing::WriteNotice(out, *n), true;
  if (auto* n = dynamic_cast<const NoticeDoSelectSuit*>(&notice))
    return testing::WriteNotice(out, *n), true;
  if (auto* n = dynamic_cast<const NoticeSelectWild*>(&notice))
    return testing::WriteNotice(out, *n), true;
  if (auto* n = dynamic_cast<const NoticeBurst*>(&notice))
    return testing::WriteNotice(out, *n), true;
  if (auto* n = dynamic_cast<const NoticeDobon*>(&notice))
    return testing::WriteNotice(out, *n), true;
  return false;
}

// Which of the play record's counters a card counts for: jacks, queens, eights, twos, threes.
int CounterOf(std::int32_t cardId) {
  // The index returned must follow the order of Seat::counters, which goes into the result record.
  // Other cards give -1 and are not counted.
  switch (match::DobonConst::GetCardNum(cardId)) {
    case match::DobonConst::NUMBER_J:
      return 0;
    case match::DobonConst::NUMBER_Q:
      return 1;
    case match::DobonConst::NUMBER_8:
      return 2;
    case match::DobonConst::NUMBER_2:
      return 3;
    case match::DobonConst::NUMBER_3:
      return 4;
    default:
      return -1;
  }
}

std::int32_t IconOf(match::LocalServer::PlayerState::STATE state) {
  using STATE = match::LocalServer::PlayerState::STATE;
  switch (state) {
    case STATE::AGARI:
      return 1;
    case STATE::DOBON:
      return 2;
    case STATE::DOBON_RETURN:
      return 3;
    case STATE::BURST:
      return 4;
    default:
      return 0;
  }
}

}  // namespace

struct Session;

// A seat belongs to its player for the whole match, whatever happens to the connection. The
// entrant and the stake are therefore copies: the result can be recorded after the player has
// gone, and a new connection can take the seat over.
struct Seat {
  bool computer = false;
  MatchEntrant entrant;
  // Empty for a computer. It expires after the session closes, which the code reads as "nobody to
  // send to or wait for".
  std::weak_ptr<Session> session;
  bool ready = false;
  match::MatchingMessage stake;            // what the player staked (hearts, tickets, deck)
  std::array<std::int32_t, 5> counters{};  // jacks, queens, eights, twos, threes played
  std::array<bool, kCyalumeSlots> cyalumeOn{};
};

// Owned by the server's list of matches. Timers and sessions hold weak pointers, so taking a match
// off the list is enough to end it.
struct Match {
  explicit Match(asio::io_context& io, std::uint64_t seed)
      : rules(seed), computerTimer(io), readyTimer(io) {}
  std::array<Seat, kSeats> seats;
  match::Game game;
  match::LocalServer rules;
  // Set before the first card is dealt, so that only one of the several triggers deals.
  bool dealt = false;
  bool ended = false;
  // One draw a turn: set by taking a card, cleared when Flush meets the next turn notice.
  bool tookThisTurn = false;
  // The number of the last sequenced notice; the first one gets 1.
  std::int16_t lastIndex = 0;
  std::vector<testing::SnapshotEntry> history;  // every sequenced notice so far
  asio::steady_timer computerTimer;
  asio::steady_timer readyTimer;
};

// Fed from the engine's notices rather than from client messages, so cards played by people and by
// computers are counted the same way and only when really played.
void CountPlay(Match& m, const match::NoticeDropCard& drop) {
  const int counter = CounterOf(drop.cardId);
  if (counter >= 0 && drop.who >= 0 && drop.who < kSeats) {
    ++m.seats[static_cast<std::size_t>(drop.who)].counters[static_cast<std::size_t>(counter)];
  }
}

struct MatchServer::Impl : std::enable_shared_from_this<MatchServer::Impl> {
  // Members are initialised in the order they are declared, not in this list's order: options must
  // stay declared above random and log, which read it.
  Impl(Options o, std::shared_ptr<MatchBackend> b)
      : options(std::move(o)),
        backend(std::move(b)),
        random(SeedOrRandom(options.seed)),
        log(options.log) {}

  // Declared first and so destroyed last: the acceptor, the timers and the sockets all need it
  // while they are destroyed.
  asio::io_context io;
  // Keeps the thread running until the shutdown; then every pending operation ends.
  std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work;
  tcp::acceptor acceptor{io};
  asio::steady_timer acceptTimer{io};
  // Limits the log to one line for a run of failures; the next connection accepted resets it.
  bool acceptFailing = false;
  asio::steady_timer fillTimer{io};
  asio::steady_timer markTimer{io};
  Options options;
  std::shared_ptr<MatchBackend> backend;
  match::RandomSource random;
  // Keeps open sessions alive; Close takes a session out.
  std::set<std::shared_ptr<Session>> live;
  // In order of arrival, which is also the order of seats.
  std::vector<std::shared_ptr<Session>> waiting;
  std::vector<std::shared_ptr<Match>> matches;

  game_server::ServerLog log;
  mutable std::mutex mutex;  // guards the two below, read from other threads
  std::deque<std::string> refusals;
  int finished = 0;

  void Log(std::string text) {
    // Written before the lock is taken, so a slow log does not hold up threads that read the
    // refusals. The list then drops its oldest line when it already has 1000.
    log.Write(text);
    std::lock_guard lock(mutex);
    if (refusals.size() == kKeptLines) refusals.pop_front();
    refusals.push_back(std::move(text));
  }

  void Accept();
  void RenewMarks();
  void Shutdown();
  void Join(const std::shared_ptr<Session>& session);
  void Leave(Session& session);
  void BroadcastMatching();
  void Fill();
  void StartMatch(std::vector<std::shared_ptr<Session>> humans);
  std::shared_ptr<Match> RunningMatchOf(std::int64_t userId, int* seat = nullptr);
  void Deal(const std::shared_ptr<Match>& m);
  void Flush(const std::shared_ptr<Match>& m);
  void Finish(const std::shared_ptr<Match>& m, const std::array<std::int32_t, kSeats>& scores);
  void ScheduleComputer(const std::shared_ptr<Match>& m);
  void ComputerMove(Match& m);
  void Rejoin(const std::shared_ptr<Session>& session);
  void Move(const std::shared_ptr<Session>& session, const std::string& name, ByteBuffer& in);
  template <class Write>
  void SendToSeats(Match& m, std::string_view name, int except, Write&& write);
  match::NoticeMatchingComplete MatchingFor(const Match& m, int seat) const;
};

// One connection. It lives as long as it is in the server's live set or a read or write is
// pending, since those handlers hold a shared pointer.
struct Session : std::enable_shared_from_this<Session> {
  // The deadline is made from this->socket because the parameter of the same name has been moved
  // from by then.
  Session(MatchServer::Impl& s, tcp::socket socket)
      : server(s),
        socket(std::move(socket)),
        cipher(s.options.streamKeyPrefix),
        deadline(this->socket.get_executor()) {}

  MatchServer::Impl& server;
  tcp::socket socket;
  std::array<std::uint8_t, 1024> readBuffer{};
  match::FrameAssembler assembler;
  match::StreamCipher cipher;
  // Closes a connection that does not authenticate in time, or then goes silent.
  asio::steady_timer deadline;
  std::chrono::steady_clock::time_point lastHeard = std::chrono::steady_clock::now();
  // The front frame is the one being written and must not move or go before its handler has run.
  // Adding to the back of a deque leaves it in place.
  std::deque<std::vector<std::uint8_t>> writes;
  // The total size of writes, the frame being written included.
  std::size_t queuedBytes = 0;
  // Set at once while the close is still to come, so further answers are dropped instead of
  // queued.
  bool overflowing = false;
  bool writing = false;
  bool closed = false;
  // Lets an error notice reach the client before the connection closes.
  bool closeWhenWritten = false;
  // Empty until the backend admits the player; until then only an authenticate message is
  // accepted.
  std::optional<MatchEntrant> entrant;
  bool waiting = false;
  match::MatchingMessage stake;
  std::weak_ptr<Match> match;
  int seat = -1;

  std::string Who() const {
    return entrant ? "user " + std::to_string(entrant->userId) : std::string("a connection");
  }

  // Not part of the constructor, because shared_from_this works only once a shared pointer owns
  // the session.
  void Start() {
    WaitUntil(lastHeard + server.options.authenticateWithin);
    Read();
  }

  // The deadline moves with what the client sends; the timer only checks it when it fires.
  void WaitUntil(std::chrono::steady_clock::time_point when) {
    // Setting a new time cancels the wait before it, whose handler then gets an error and returns.
    // That is how Authenticate replaces the login deadline with the idle one.
    deadline.expires_at(when);
    deadline.async_wait([weak = weak_from_this()](boost::system::error_code ec) {
      auto self = weak.lock();
      if (ec || !self || self->closed) return;
      if (!self->entrant) {
        self->server.Log("closed a connection: not authenticated in time");
        return self->Close();
      }
      // With idleAfter at 60 s, a timer set at 0 and a last message at 45, the check at 60 finds
      // 105 due and waits again. Reads thus need not touch the timer.
      const auto due = self->lastHeard + self->server.options.idleAfter;
      if (std::chrono::steady_clock::now() < due) return self->WaitUntil(due);
      self->server.Log("closed " + self->Who() + ": silent for too long");
      self->Close();
    });
  }

  // One read at a time: OnRead starts the next after handling what came. The captured pointer
  // keeps the buffer alive meanwhile.
  void Read() {
    socket.async_read_some(
        asio::buffer(readBuffer),
        [self = shared_from_this()](boost::system::error_code ec, std::size_t n) {
          if (self->closed) return;
          if (ec) return self->Close();
          self->lastHeard = std::chrono::steady_clock::now();
          self->OnRead(n);
        });
  }

  void OnRead(std::size_t n) {
    std::vector<ByteBuffer> frames;
    // One read may hold several frames or part of one; the assembler keeps the rest. Frames it
    // returned along with a failure are still handled before the connection ends.
    const bool framed = assembler.Append({readBuffer.data(), n}, frames);
    for (ByteBuffer& frame : frames) {
      // Handling a frame can close the session; the frames after it are then dropped.
      if (closed) return;
      Handle(frame);
    }
    if (!framed) {
      server.Log("broken framing from " + Who());
      return Close();
    }
    if (!closed) Read();
  }

  template <class Write>
  void Send(std::string_view name, Write&& write) {
    if (closed || overflowing) return;
    // Enciphered with the cipher as it is now, not as it will be when written. Frames must
    // therefore be queued in the order they are to be read.
    writes.push_back(testing::ServerFrame(cipher, name, write));
    queuedBytes += writes.back().size();
    if (queuedBytes > server.options.maxQueuedBytes) {
      // The client does not read. Closed after the caller's loop: Close leaves the matching
      // list that a broadcast may be walking.
      overflowing = true;
      server.Log("closed " + Who() + ": " + std::to_string(queuedBytes) +
                 " bytes of answers unread");
      // Posted, so Close runs only after the current handler has returned. The pointer keeps the
      // session alive until then.
      asio::post(socket.get_executor(), [self = shared_from_this()] { self->Close(); });
      return;
    }
    // Two writes at once would mix their bytes; while one runs, its handler picks up the frames
    // added here.
    if (!writing) WriteNext();
  }
  void SendError(std::int32_t code, std::string text) {
    match::NoticeError error;
    error.resultType = kErrorResultType;
    error.resultCode = code;
    error.sceneType = kErrorSceneTitle;
    error.dialogMsg = std::move(text);
    Send("noticeError", [&](ByteBuffer& out) { testing::WriteNotice(out, error); });
    // Setting this after Send is in time: the write's handler cannot run before this function
    // returns to the event loop.
    closeWhenWritten = true;
  }

  void WriteNext() {
    if (writes.empty()) {
      writing = false;
      if (closeWhenWritten) Close();
      return;
    }
    writing = true;
    asio::async_write(socket, asio::buffer(writes.front()),
                      [self = shared_from_this()](boost::system::error_code ec, std::size_t) {
                        if (self->closed) return;
                        // Taken off before pop_front, since the size is gone with the frame.
                        self->queuedBytes -= self->writes.front().size();
                        self->writes.pop_front();
                        if (ec) return self->Close();
                        self->WriteNext();
                      });
  }

  void Close() {
    if (closed) return;
    // Set first, because Leave may send to other sessions and come back here; a second Close or a
    // Send on this one then does nothing.
    closed = true;
    deadline.cancel();
    boost::system::error_code ignored;
    socket.shutdown(tcp::socket::shutdown_both, ignored);
    socket.close(ignored);
    // Erasing from live may drop the last other reference; this one keeps the object alive to the
    // end of the function.
    auto self = shared_from_this();
    // Only the matching list is left. A seat in a running match stays the player's, who can come
    // back to it with ochimodori.
    server.Leave(*this);
    server.live.erase(self);
  }

  // A message that cannot be read ends the connection.
  void Broken(std::string_view name) {
    server.Log("broken " + game_server::ServerLog::Quote(name) + " from " + Who());
    Close();
  }

  // Runs one message. Before admission everything goes to Authenticate; afterwards the
  // connection's own messages are answered here and moves in the game go to Move.
  void Handle(ByteBuffer& frame) {
    const std::optional<std::string> name = cipher.GetCommand(frame);
    if (!name) return Broken("message");
    if (!entrant) return Authenticate(*name, frame);
    if (*name == "matching") {
      match::MatchingMessage m;
      if (!testing::ReadClientMessage(frame, m)) return Broken(*name);
      // Refuses a player who is in the queue, who is seated through this connection, or whose
      // match runs on from another one. Finish resets the match pointer, so the same connection
      // can enter again after a match.
      if (waiting || !match.expired() || server.RunningMatchOf(entrant->userId)) {
        server.Log("refused matching from " + Who() + ": already entered");
        return SendError(kNoMatch, "すでに対戦に参加しています。");
      }
      // Stored before Join, which may start the match at once and copies the stake into the seat.
      stake = m;
      Send("successMatching", [](ByteBuffer&) {});
      server.Join(shared_from_this());
    } else if (*name == "ochimodori") {
      server.Rejoin(shared_from_this());
    } else if (*name == "serverKeepAlive") {
      Send("serverKeepAlive", [](ByteBuffer&) {});
    } else if (*name == "clientKeepAlive") {
      // Read only to check its form: any data received has already moved lastHeard.
      match::ClientKeepAliveMessage m;
      if (!testing::ReadClientMessage(frame, m)) return Broken(*name);
    } else if (*name == "readyToBeginGame" || *name == "pushHomeButton") {
      // Nothing to do: the deal waits for the end of the introductions.
    } else {
      server.Move(shared_from_this(), *name, frame);
    }
  }

  void Authenticate(const std::string& name, ByteBuffer& frame) {
    match::AuthenticateMessage m;
    if (name != "authenticate" || !testing::ReadClientMessage(frame, m)) {
      server.Log("broken " + game_server::ServerLog::Quote(name) + " before authentication");
      return Close();
    }
    // On success this also opens the session to the other messages.
    entrant = server.backend->Admit(m.userId, m.multiToken, m.multiAuthKey);
    if (!entrant) {
      server.Log("refused authentication of user " + std::to_string(m.userId));
      return SendError(kRefusedEntry, "認証に失敗しました。");
    }
    WaitUntil(lastHeard + server.options.idleAfter);
    const auto level = server.options.level;
    const auto digest = server.options.digest;
    const std::string seed = RandomSeedText();
    // With level none the answer has no payload; otherwise it carries the level, the digest and
    // the seed the client needs to make the same key.
    Send("successAuthenticate", [&](ByteBuffer& out) {
      if (level == match::SocketSecurityLevel::none) return;
      out.WriteByte(static_cast<int>(level));
      out.WriteByte(static_cast<int>(digest));
      out.WriteString(seed);
    });
    // Only after the answer is queued: it must go out under the old cipher state, because the
    // client cannot have the key before it has read the seed. Every later frame uses the new one.
    if (level != match::SocketSecurityLevel::none) {
      auto key = match::MakeStreamKey(digest, server.options.streamKeyPrefix, seed);
      if (key) cipher.Install(level, digest, std::move(*key));
    }
  }
};

// ---- connections

void MatchServer::Impl::Accept() {
  acceptor.async_accept(
      [self = shared_from_this()](boost::system::error_code ec, tcp::socket socket) {
        // Shutdown has closed the acceptor; returning without a new accept ends the loop.
        if (!self->acceptor.is_open()) return;
        if (ec) {
          // Out of descriptors or memory: the waiting connection stays queued, so trying
          // again at once would spin. Rest, and let closed connections give their share back.
          if (!self->acceptFailing) self->Log("accepting failed: " + ec.message());
          self->acceptFailing = true;
          self->acceptTimer.expires_after(kAcceptRest);
          self->acceptTimer.async_wait([self](boost::system::error_code wait) {
            // A cancelled rest means shutdown, so accepting is not taken up again.
            if (!wait) self->Accept();
          });
          return;
        }
        self->acceptFailing = false;
        auto session = std::make_shared<Session>(*self, std::move(socket));
        self->live.insert(session);
        session->Start();
        // Asks for the next connection only now, so one accept is pending at a time.
        self->Accept();
      });
}

// The game server reads a mark that is not renewed as a match whose server is gone.
void MatchServer::Impl::RenewMarks() {
  // Renewing four times in a mark's life leaves room for a late round: a life of 120 s, for
  // example, gives a renewal every 30 s.
  markTimer.expires_after(std::chrono::seconds(game_server::kMatchMarkSeconds / 4));
  markTimer.async_wait([weak = weak_from_this()](boost::system::error_code ec) {
    auto self = weak.lock();
    if (ec || !self) return;
    for (const auto& m : self->matches) {
      if (m->ended) continue;
      for (const Seat& seat : m->seats) {
        // Players who have lost their connection are renewed too, because their seat is kept until
        // the match ends.
        if (!seat.computer) self->backend->SetPlaying(seat.entrant.userId, true);
      }
    }
    self->RenewMarks();
  });
}

// Runs on the server's thread, posted by Stop. The acceptor closes first, so its handler does not
// start again, and the timers are cancelled so that nothing is left to keep the event loop
// running.
void MatchServer::Impl::Shutdown() {
  boost::system::error_code ignored;
  acceptor.close(ignored);
  acceptTimer.cancel();
  markTimer.cancel();
  fillTimer.cancel();
  for (auto& m : matches) {
    m->computerTimer.cancel();
    m->readyTimer.cancel();
  }
  // A copy, because each Close erases its session from live.
  const auto sessions = live;
  for (const auto& s : sessions) s->Close();
  matches.clear();
  waiting.clear();
}

// ---- matching

void MatchServer::Impl::Join(const std::shared_ptr<Session>& session) {
  session->waiting = true;
  waiting.push_back(session);
  // The fourth player completes a match. Everyone first sees the full count, then the four leave
  // the list before they are seated.
  if (waiting.size() >= static_cast<std::size_t>(kSeats)) {
    BroadcastMatching();
    std::vector<std::shared_ptr<Session>> four(waiting.begin(), waiting.begin() + kSeats);
    waiting.erase(waiting.begin(), waiting.begin() + kSeats);
    StartMatch(std::move(four));
    return;
  }
  BroadcastMatching();
  // Only the first to wait starts the timer, so later arrivals do not put it off. A negative
  // fillAfter turns filling with computers off.
  if (waiting.size() == 1 && options.fillAfter.count() >= 0) {
    fillTimer.expires_after(options.fillAfter);
    fillTimer.async_wait([weak = weak_from_this()](boost::system::error_code ec) {
      if (auto self = weak.lock(); self && !ec) self->Fill();
    });
  }
}

void MatchServer::Impl::Leave(Session& session) {
  // Nothing to do for a session that never entered or is already seated: StartMatch clears the
  // flag.
  if (!session.waiting) return;
  session.waiting = false;
  std::erase_if(waiting, [&](const auto& s) { return s.get() == &session; });
  // The next player to enter then gets the full waiting time.
  if (waiting.empty()) fillTimer.cancel();
  BroadcastMatching();
}

void MatchServer::Impl::BroadcastMatching() {
  match::noticeMatching notice;
  notice.count = static_cast<std::uint8_t>(std::min<std::size_t>(waiting.size(), kSeats));
  notice.max = kSeats;
  for (const auto& s : waiting) {
    s->Send("noticeMatching", [&](ByteBuffer& out) { testing::WriteNotice(out, notice); });
  }
}

void MatchServer::Impl::Fill() {
  // The timer is not cancelled when four players start a match, so it may fire with nobody
  // waiting.
  if (waiting.empty()) return;
  std::vector<std::shared_ptr<Session>> humans;
  // Empties the list before the match starts, so no session can be seated twice.
  humans.swap(waiting);
  // Computers take the open seats, so two waiting players are also told 4 of 4.
  match::noticeMatching full;
  full.count = kSeats;
  full.max = kSeats;
  for (const auto& s : humans) {
    s->Send("noticeMatching", [&](ByteBuffer& out) { testing::WriteNotice(out, full); });
  }
  StartMatch(std::move(humans));
}

// Lists all four seats the same way for everyone; only the stamps are those of the seat it is made
// for. A stake total of 125 is shown as 12.5, a negative one as 0.
match::NoticeMatchingComplete MatchServer::Impl::MatchingFor(const Match& m, int seat) const {
  match::NoticeMatchingComplete notice;
  for (int i = 0; i < kSeats; ++i) {
    const MatchEntrant& e = m.seats[i].entrant;
    auto& member = notice.memberInfoList[i];
    member.userId = e.publicId;
    // The same value for every seat, people included, so it does not tell a client which seats are
    // computers.
    member.userType = kComputerType;
    member.cardId = e.cardId;
    member.iconId = e.iconId;
    member.iconLv = 1;
    member.syogoId = e.syogoId;
    member.syogoCnt = e.syogoCnt;
    member.playerRank = e.playerRank;
    member.playerName = e.playerName;
    // The support total each seat's matching message named (tenths of a percent; none for a
    // computer) and the goods the game server holds for the player.
    member.issuiRyoku = static_cast<float>(std::max(0, m.seats[i].stake.totalPctg)) / 10.0f;
    member.goodsIdList = e.supportGoodsIds;
  }
  notice.shutampList = m.seats[seat].entrant.stampIds;
  return notice;
}

void MatchServer::Impl::StartMatch(std::vector<std::shared_ptr<Session>> humans) {
  // The low bit is set so that the seed is never 0: 6 and 7 both give 7. The seeds come from the
  // server's generator, so a fixed seed option repeats the series of matches.
  auto m = std::make_shared<Match>(io, random.Next() | 1);
  std::size_t next = 0;
  for (int i = 0; i < kSeats; ++i) {
    Seat& seat = m->seats[i];
    // People take the first seats in the order they entered and computers the rest: two players
    // get seats 0 and 1.
    if (next < humans.size()) {
      const auto& s = humans[next++];
      // They are already off the waiting list; clearing the flag keeps a later Close from sending
      // a matching notice.
      s->waiting = false;
      s->match = m;
      s->seat = i;
      seat.entrant = *s->entrant;
      seat.session = s;
      seat.stake = s->stake;
      backend->SetPlaying(seat.entrant.userId, true);
    } else {
      seat.computer = true;
      seat.entrant.publicId = "cpu-" + std::to_string(i);
      seat.entrant.playerName = "CPU" + std::to_string(i);
      seat.entrant.iconId = 1;
      seat.entrant.playerRank = 1;
      // A computer has no introduction, so the deal never waits for it.
      seat.ready = true;
    }
  }
  matches.push_back(m);
  // A second loop, because every notice describes all four seats and these must be filled first.
  for (int i = 0; i < kSeats; ++i) {
    if (auto s = m->seats[i].session.lock()) {
      const auto notice = MatchingFor(*m, i);
      s->Send("noticeMatchingComplete",
              [&](ByteBuffer& out) { testing::WriteNotice(out, notice); });
    }
  }
  m->readyTimer.expires_after(kReadyWait);
  // Deals after kReadyWait even if a player never reports ready. Deal cancels this timer when it
  // comes earlier.
  m->readyTimer.async_wait(
      [self = shared_from_this(), weak = std::weak_ptr<Match>(m)](boost::system::error_code ec) {
        if (auto match = weak.lock(); match && !ec) self->Deal(match);
      });
}

// Searches by user, not by connection, so it also finds the match of a player who was cut off. The
// seat is written only when a match is found.
std::shared_ptr<Match> MatchServer::Impl::RunningMatchOf(std::int64_t userId, int* seat) {
  for (const auto& m : matches) {
    if (m->ended) continue;
    for (int i = 0; i < kSeats; ++i) {
      if (!m->seats[i].computer && m->seats[i].entrant.userId == userId) {
        if (seat) *seat = i;
        return m;
      }
    }
  }
  return nullptr;
}

// ---- play

void MatchServer::Impl::Deal(const std::shared_ptr<Match>& m) {
  // The last player ready, the timer and a rejoin can each lead here; only the first deals.
  if (m->dealt) return;
  m->readyTimer.cancel();
  m->dealt = true;
  m->rules.Init(&m->game);
  // The engine puts its opening notices in the game's queue; Flush sends them and wakes a computer
  // if one begins.
  if (!m->rules.StartGame()) {
    Log("the deal failed");
    return;
  }
  Flush(m);
}

template <class Write>
void MatchServer::Impl::SendToSeats(Match& m, std::string_view name, int except, Write&& write) {
  for (int i = 0; i < kSeats; ++i) {
    if (i == except) continue;
    // Computers and absent players have no session and are passed over; -1 as the exception leaves
    // nobody out. The writer runs once for each receiver, so it must not use up what it captured.
    if (auto s = m.seats[i].session.lock()) s->Send(name, write);
  }
}

// Call it after each change to the rules engine: it empties the notice queue, numbers and records
// what is sent, then ends the match or arranges the next computer move. Without it the players see
// nothing and a computer never moves.
void MatchServer::Impl::Flush(const std::shared_ptr<Match>& m) {
  std::optional<std::array<std::int32_t, kSeats>> scores;
  while (!m->game.noticeCommands.empty()) {
    std::unique_ptr<match::Command> notice = std::move(m->game.noticeCommands.front());
    m->game.noticeCommands.pop_front();
    if (auto* ranking = dynamic_cast<match::NoticeRanking*>(notice.get())) {
      // The ranking is not sent; its scores go into the result records that Finish asks for.
      scores = ranking->score;
      continue;
    }
    // The engine's own result is dropped, because Finish sends each player one built from the
    // backend's record.
    if (dynamic_cast<match::NoticeGameResult*>(notice.get())) continue;
    auto* sequenced = dynamic_cast<match::NoticeCommand*>(notice.get());
    if (!sequenced) continue;
    // Numbered before it is known whether the notice is sent, so one that WritePayload turns down
    // still uses a number.
    sequenced->commandIndex = ++m->lastIndex;
    ByteBuffer payload;
    if (!WritePayload(*notice, payload)) continue;
    const auto bytes = payload.Content();
    // Rejoin replays these entries, so they must hold the same bytes in the same order as those
    // sent here.
    m->history.push_back({std::string(notice->MessageName()), {bytes.begin(), bytes.end()}});
    if (dynamic_cast<match::NoticeTurnPlayer*>(notice.get())) m->tookThisTurn = false;
    if (auto* drop = dynamic_cast<match::NoticeDropCard*>(notice.get())) CountPlay(*m, *drop);
    SendToSeats(*m, notice->MessageName(), -1, [&](ByteBuffer& out) { out.WriteBytes(bytes); });
  }
  // Asked only when the queue is empty, so the last plays have been sent and the scores noted. If
  // no ranking came, the scores are all 0.
  if (m->rules.isEnded()) {
    Finish(m, scores.value_or(std::array<std::int32_t, kSeats>{}));
    return;
  }
  ScheduleComputer(m);
}

void MatchServer::Impl::Finish(const std::shared_ptr<Match>& m,
                               const std::array<std::int32_t, kSeats>& scores) {
  if (m->ended) return;
  m->ended = true;
  m->computerTimer.cancel();
  game_server::OnlineMatchEnd end;
  end.scores = scores;
  for (int i = 0; i < kSeats; ++i) end.icons[i] = IconOf(m->rules.State(i).state);
  // One number shared by the results of all four seats.
  const std::int16_t index = ++m->lastIndex;
  for (int i = 0; i < kSeats; ++i) {
    Seat& seat = m->seats[i];
    if (seat.computer) continue;
    end.seat = i;
    end.counters = seat.counters;
    // Keeps the client's number in range: 0 becomes 1 and 5 becomes 3.
    end.heartCnt = std::clamp<std::int32_t>(seat.stake.useHeartCnt, 1, 3);
    end.coinUpTicketId = seat.stake.coinUpTicketId;
    end.cardExpUpTicketId = seat.stake.cardExpUpTicketId;
    end.cardDeckId = seat.stake.cardDeckId;
    // Made for every human seat, connected or not, so a player who was cut off still gets the
    // result recorded.
    match::NoticeGameResult result(backend->ResultRecord(seat.entrant.userId, end));
    result.commandIndex = index;
    backend->SetPlaying(seat.entrant.userId, false);
    if (auto s = seat.session.lock()) {
      s->Send("noticeGameResult", [&](ByteBuffer& out) { testing::WriteNotice(out, result); });
      // Frees this connection to enter the next match.
      s->match.reset();
    }
  }
  // Drops the list's reference only; callers hold a pointer of their own, so the match lasts until
  // they return.
  std::erase(matches, m);
  std::lock_guard lock(mutex);
  ++finished;
}

void MatchServer::Impl::ScheduleComputer(const std::shared_ptr<Match>& m) {
  const match::LocalServer& r = m->rules;
  bool computerActs = false;
  // While answers to a dobon are awaited, any computer among those asked has to act; otherwise
  // only the current player does.
  if (r.isWaitingDobon() || r.isWaitingDobonReturn()) {
    for (int i = 0; i < kSeats; ++i) {
      computerActs = computerActs || (m->seats[i].computer && r.State(i).isWaitingDobon);
    }
  } else {
    computerActs = m->seats[r.currentPlayer() & 3].computer;
  }
  // A person is to act: that player's move ends in Flush, which comes back here.
  if (!computerActs) return;
  // A new time replaces a wait still pending, so a match has at most one computer move ahead of
  // it.
  m->computerTimer.expires_after(options.computerThink);
  m->computerTimer.async_wait(
      [self = shared_from_this(), weak = std::weak_ptr<Match>(m)](boost::system::error_code ec) {
        auto match = weak.lock();
        if (!match || ec || match->ended) return;
        self->ComputerMove(*match);
        // Flush schedules the following computer move, so a row of computer turns goes from timer
        // to timer and not through nested calls.
        self->Flush(match);
      });
}

// Makes one step only: an answer, a suit, a play, a draw or a pass.
void MatchServer::Impl::ComputerMove(Match& m) {
  match::LocalServer& r = m.rules;
  if (r.isWaitingDobon() || r.isWaitingDobonReturn()) {
    for (int i = 0; i < kSeats; ++i) {
      // A computer offered a dobon always declares it. If several are asked, the next one answers
      // on the next call.
      if (m.seats[i].computer && r.State(i).isWaitingDobon) return r.Dobon(i, true);
    }
    return;
  }
  const int seat = r.currentPlayer() & 3;
  // Comes before choosing a card, because an eight already played still needs its suit.
  if (r.isWaitingWild8())
    return r.SelectWild(match::Player::ChooseSuit(r.State(seat).deck, random));
  const std::int32_t card = match::Player::PickCard(r.State(seat).deck, r.Field(), random);
  if (card != match::DobonConst::NULL_CARD) return r.DropCard(seat, card);
  // Without a playable card the computer first draws; the next call tries again with the new card
  // and passes if that does not help.
  if (m.tookThisTurn) return r.Pass(seat);
  m.tookThisTurn = true;
  r.TakeCard(seat);
}

void MatchServer::Impl::Move(const std::shared_ptr<Session>& session, const std::string& name,
                             ByteBuffer& in) {
  auto m = session->match.lock();
  const int seat = session->seat;
  auto refuse = [&](std::string_view why) {
    Log("refused " + game_server::ServerLog::Quote(name) + " from seat " + std::to_string(seat) +
        " (" + session->Who() + "): " + std::string(why));
  };
  // Read first: a message that cannot be read ends the connection even out of play.
  match::DropCardMessage drop;
  match::PassTurnMessage pass;
  match::SelectWildMessage wild;
  match::DobonMessage dobon;
  match::TalkMessage talk;
  match::SwitchCyalumeMessage cyalume;
  bool read = true;
  if (name == "dropCard")
    read = testing::ReadClientMessage(in, drop);
  else if (name == "passTurn")
    read = testing::ReadClientMessage(in, pass);
  else if (name == "selectWild")
    read = testing::ReadClientMessage(in, wild);
  else if (name == "dobon")
    read = testing::ReadClientMessage(in, dobon);
  else if (name == "talk")
    read = testing::ReadClientMessage(in, talk);
  else if (name == "switchCyalume")
    read = testing::ReadClientMessage(in, cyalume);
  else if (name != "takeCard" && name != "shakeCyalume" && name != "readyToReceiveDealCard") {
    return session->Broken(name);
  }
  if (!read) return session->Broken(name);
  // Not a reason to close: a message may arrive just after the match ended, when Finish has
  // already let go of it. It is logged and ignored.
  if (!m || m->ended || seat < 0 || seat >= kSeats) return refuse("no match in play");

  match::LocalServer& r = m->rules;
  if (name == "readyToReceiveDealCard") {
    m->seats[seat].ready = true;
    for (const Seat& s : m->seats) {
      // Waits only for a player who is still connected and not ready. Computers are ready from the
      // start, and a player who has left does not hold up the others.
      if (!s.ready && !s.session.expired()) return;
    }
    return Deal(m);
  }
  if (name == "talk") {
    const auto& stamps = m->seats[seat].entrant.stampIds;
    if (std::find(stamps.begin(), stamps.end(), talk.shutampId) == stamps.end()) {
      return refuse("a stamp not in the deck");
    }
    const match::NoticeTalk notice(seat, talk.shutampId);
    // The sender is left out and hears nothing back. Talk does not enter the history, so a
    // rejoining player does not see it again.
    SendToSeats(*m, "noticeTalk", seat,
                [&](ByteBuffer& out) { testing::WriteNotice(out, notice); });
    return;
  }
  if (name == "switchCyalume") {
    if (cyalume.slot < 0 || cyalume.slot >= kCyalumeSlots) return refuse("a slot out of range");
    m->seats[seat].cyalumeOn[static_cast<std::size_t>(cyalume.slot)] = cyalume.on;
    return;
  }
  if (name == "shakeCyalume") {
    const match::NoticeShakeCyalume notice(seat, {});
    SendToSeats(*m, "noticeShakeCyalume", seat,
                [&](ByteBuffer& out) { testing::WriteNotice(out, notice); });
    return;
  }
  // Talk and the cyalume messages above are allowed before the deal; the moves below need cards.
  if (!m->dealt) return refuse("before the deal");

  const bool answering = r.isWaitingDobon() || r.isWaitingDobonReturn();
  if (name == "dobon") {
    // Asked of the seat and not of the turn, since several players may be offered a dobon at once.
    if (!r.State(seat).isWaitingDobon) return refuse("no dobon offered");
    r.Dobon(seat, dobon.declare);
    return Flush(m);
  }
  // The current player has to wait too while others still owe an answer to a dobon.
  const bool onTurn = r.currentPlayer() == seat && !answering;
  if (name == "selectWild") {
    if (!match::DobonConst::IsSuit(wild.suit)) return refuse("a suit out of range");
    if (!onTurn || !r.isWaitingWild8()) return refuse("out of turn");
    r.SelectWild(wild.suit);
    return Flush(m);
  }
  // An eight whose suit is not yet chosen blocks every other move, even by the player on turn.
  if (!onTurn || r.isWaitingWild8()) return refuse("out of turn");
  if (name == "takeCard") {
    if (m->tookThisTurn) return refuse("a second draw");
    m->tookThisTurn = true;
    r.TakeCard(seat);
  } else if (name == "dropCard") {
    const auto& hand = r.State(seat).deck;
    // The server checks against its own copy of the hand, then against the card on the field; the
    // engine gets only a play that passed both.
    if (std::find(hand.begin(), hand.end(), drop.cardId) == hand.end()) {
      return refuse("a card not in the hand");
    }
    if (!match::DobonLogic::CheckValidCard(r.Field(), drop.cardId)) {
      return refuse("a card that cannot be played");
    }
    r.DropCard(seat, drop.cardId);
  } else {
    // Only passTurn is left here: all other names have returned or been handled above.
    r.Pass(seat);
  }
  Flush(m);
}

void MatchServer::Impl::Rejoin(const std::shared_ptr<Session>& session) {
  int seat = -1;
  // Any connection admitted as this user may take the seat, so a player can come back before the
  // old connection is known to be lost.
  auto m = RunningMatchOf(session->entrant->userId, &seat);
  if (!m) {
    Log("refused ochimodori from " + session->Who() + ": no match in play");
    return session->SendError(kNoMatch, "対戦はすでに終了しました。");
  }
  // One connection a seat. Closing the old one leaves the seat alone, and the next lines hand it
  // to the new session.
  if (auto old = m->seats[seat].session.lock(); old && old != session) old->Close();
  m->seats[seat].session = session;
  session->match = m;
  session->seat = seat;
  std::vector<testing::SnapshotEntry> entries;
  const auto matching = MatchingFor(*m, seat);
  // Put in front of the history, so the client learns who sits where before it replays the notices
  // in their first order.
  entries.push_back({"noticeMatchingComplete", testing::PayloadOf([&](ByteBuffer& out) {
                       testing::WriteNotice(out, matching);
                     })});
  entries.insert(entries.end(), m->history.begin(), m->history.end());
  testing::SnapshotTail tail;
  tail.timeLongMs = kSnapshotThinkMs;
  session->Send("successOchimodori", [&](ByteBuffer& out) {
    testing::WriteSnapshot(out, entries, tail, !matching.cyalumeDeck.empty());
  });
  // Back before the deal: the deal no longer waits for this seat's introduction.
  m->seats[seat].ready = true;
  if (!m->dealt) {
    // The same test as in Move: this return may be the last thing the deal was waiting for.
    for (const Seat& s : m->seats) {
      if (!s.ready && !s.session.expired()) return;
    }
    Deal(m);
  }
}

// ---- the public side

MatchServer::MatchServer(Options options, std::shared_ptr<MatchBackend> backend)
    : options_(std::move(options)), backend_(std::move(backend)) {}

MatchServer::~MatchServer() {
  // The thread must be joined before its std::thread object is destroyed, or the program would be
  // terminated.
  Stop();
}

void MatchServer::Start() {
  // Does nothing while the server runs. After Stop it builds a new Impl from the kept options.
  if (impl_) return;
  impl_ = std::make_shared<Impl>(options_, backend_);
  boost::system::error_code ec;
  const tcp::endpoint endpoint(asio::ip::make_address_v4("127.0.0.1"),
                               static_cast<unsigned short>(options_.port));
  impl_->acceptor.open(endpoint.protocol(), ec);
  // Lets the port be bound again while connections from an earlier run linger in the system. Each
  // step runs only if the one before succeeded, so ec keeps the first error.
  if (!ec) impl_->acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
  if (!ec) impl_->acceptor.bind(endpoint, ec);
  if (!ec) impl_->acceptor.listen(asio::socket_base::max_listen_connections, ec);
  if (ec) {
    // Leaves the object stopped, so Stop does nothing and Start can be tried again.
    impl_.reset();
    throw std::runtime_error("match server: cannot listen on port " +
                             std::to_string(options_.port) + ": " + ec.message());
  }
  // With port 0 the system picks one; this is the real number.
  port_ = impl_->acceptor.local_endpoint().port();
  // No match runs here yet: a mark left by a server before this one holds nothing.
  backend_->ClearPlaying();
  // Done before the thread exists, so nothing else touches the state yet.
  impl_->Accept();
  impl_->RenewMarks();
  impl_->work.emplace(impl_->io.get_executor());
  thread_ = std::thread([impl = impl_] { impl->io.run(); });
}

void MatchServer::Stop() {
  if (!impl_) return;
  // Shutdown has to run on the server's thread, where the sessions live. Giving up the work guard
  // then lets run return once the cancelled operations have ended.
  asio::post(impl_->io, [impl = impl_] {
    impl->Shutdown();
    impl->work.reset();
  });
  // Join before dropping impl_. Do not call Stop from the backend or the log function, which run
  // on that thread: it cannot join itself.
  if (thread_.joinable()) thread_.join();
  impl_.reset();
}

// Cuts a player's connections as a lost line would; the seat stays and can be taken up again. It
// returns only after they are closed, which keeps the captured promise valid. Called on the
// server's own thread it would wait for itself.
void MatchServer::DropPlayer(std::int64_t userId) {
  if (!impl_) return;
  std::promise<void> done;
  asio::post(impl_->io, [impl = impl_, userId, &done] {
    // A copy, because Close changes live.
    const auto sessions = impl->live;
    for (const auto& s : sessions) {
      if (s->entrant && s->entrant->userId == userId) s->Close();
    }
    done.set_value();
  });
  done.get_future().wait();
}

// Returns a copy, taken under the lock. After Stop the lines are gone, so read them before.
std::vector<std::string> MatchServer::Refusals() const {
  if (!impl_) return {};
  std::lock_guard lock(impl_->mutex);
  return {impl_->refusals.begin(), impl_->refusals.end()};
}

// Counts since the last Start and gives 0 once the server is stopped.
int MatchServer::FinishedMatches() const {
  if (!impl_) return 0;
  std::lock_guard lock(impl_->mutex);
  return impl_->finished;
}

}  // namespace dobon::match_server
