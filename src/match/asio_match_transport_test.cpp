/*
 * Exercises the transport over real loopback sockets against peers whose behaviour each test
 * scripts. A test connects, polls Drain through WaitFor until an expected kind of event appears,
 * then checks the collected list for exact order and count. Flags shared with a running script are
 * atomic, while plain variables are read only after the peer has finished or its end has been
 * observed. Short sleeps give unwanted events time to show up before a test asserts that there are
 * none.
 */
#include "match/asio_match_transport.h"

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "match/stream_cipher.h"
#include "testing/scripted_match_peer.h"

namespace dobon::match {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Kind = TransportEvent::Kind;
using testing::PeerSession;
using testing::ScriptedMatchPeer;
using testing::WaitUntil;

// The name goes in first and the integer after it; NameOf reads them back in the same order.
Bytes Frame(const std::string& name, std::int32_t value) {
  StreamCipher plain;
  ByteBuffer b = plain.CreateMessageBuffer(name, false);
  b.WriteInt(value);
  plain.Seal(b, false);
  return {b.Content().begin(), b.Content().end()};
}

// Drains into `events` until one of `kind` has arrived.
bool WaitFor(MatchTransport& transport, std::vector<TransportEvent>& events, Kind kind) {
  // Events pile up across calls, so a kind already in the list satisfies the wait at once. A whole
  // batch is taken before the check, so events that follow the wanted one can be in the list too.
  return WaitUntil([&] {
    for (TransportEvent& e : transport.Drain()) events.push_back(std::move(e));
    for (const TransportEvent& e : events) {
      if (e.kind == kind) return true;
    }
    return false;
  });
}

// GetCommand has to come first, since the integer lies behind the name in the message.
std::string NameOf(TransportEvent& e) {
  std::string name = StreamCipher().GetCommand(e.message).value_or("?");
  return name + ":" + std::to_string(e.message.ReadInt());
}

// A port on loopback that nobody listens on.
int ClosedPort() {
  // The port is left at 0, so bind picks a free one and getsockname reads it back. The socket
  // never listens and is closed again, so a connect to that port is refused.
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof(addr);
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);
  return ntohs(addr.sin_port);
}

TEST(AsioMatchTransportTest, ExchangesFramesWithALoopbackPeer) {
  Bytes echoed;
  ScriptedMatchPeer peer([&](PeerSession& s) {
    Bytes a = Frame("first", 1), b = Frame("second", 2), c = Frame("third", 3);
    // Split inside the length, then the rest with two more frames in one write.
    s.Write(std::span(a).first(2));
    // The pause lets the first two bytes arrive in a read of their own, so the assembler has to
    // keep a partial length between reads.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Bytes rest(a.begin() + 2, a.end());
    rest.insert(rest.end(), b.begin(), b.end());
    rest.insert(rest.end(), c.begin(), c.end());
    s.Write(rest);
    // After the echo the script returns and the peer's end closes, which gives the client its
    // final disconnect event.
    if (auto frame = s.ReadFrame()) {
      echoed = *frame;
      s.Write(*frame);
    }
  });

  AsioMatchTransport transport;
  ASSERT_TRUE(transport.Connect("127.0.0.1", peer.port()));
  std::vector<TransportEvent> events;
  ASSERT_TRUE(WaitFor(transport, events, Kind::kConnected));
  Bytes sent = Frame("dropCard", 412);
  transport.Send(sent);
  ASSERT_TRUE(WaitFor(transport, events, Kind::kDisconnected));

  std::vector<std::string> seen;
  for (TransportEvent& e : events) {
    seen.push_back(e.kind == Kind::kMessage ? NameOf(e) : "kind " + std::to_string(int(e.kind)));
  }
  // The events print as numbers: 0 is kConnected and 3 is kDisconnected. The list is exact, so a
  // lost, doubled or reordered frame fails here.
  EXPECT_THAT(seen, ::testing::ElementsAre("kind 0", "first:1", "second:2", "third:3",
                                           "dropCard:412", "kind 3"));
  EXPECT_EQ(events.back().reason, SocketDisconnectType::ZeroByteRecieved);
  EXPECT_EQ(echoed, sent);
}

// The socket of this process whose far end is 127.0.0.1:`port`: the transport's own end of
// the connection to a peer listening there.
int SocketConnectedTo(int port) {
  // Each entry is named after an open descriptor. getpeername fails for those that are not
  // connected sockets, and the peer's accepted socket does not match because its far end is the
  // client's own port.
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    const int fd = std::stoi(entry.path().filename().string());
    sockaddr_in addr{};
    socklen_t len = sizeof(addr);
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0 &&
        addr.sin_family == AF_INET && ntohs(addr.sin_port) == port) {
      return fd;
    }
  }
  return -1;
}

// The client's end is shut for sending, so the next write fails with EPIPE while the read side
// stays quiet: the peer keeps its end open until the report has arrived.
TEST(AsioMatchTransportTest, FailedWriteDisconnectsWithASocketError) {
  // Atomic because the script polls it while the test sets it; peer_saw_end is plain and read only
  // after Join.
  std::atomic<bool> reported = false;
  bool peer_saw_end = false;
  ScriptedMatchPeer peer([&](PeerSession& s) {
    peer_saw_end = s.WaitForClose();
    // Returning earlier would close the peer's end, and the client's read could then report
    // ZeroByteRecieved before the write fails.
    WaitUntil([&] { return reported.load(); });
  });
  AsioMatchTransport transport;
  ASSERT_TRUE(transport.Connect("127.0.0.1", peer.port()));
  std::vector<TransportEvent> events;
  ASSERT_TRUE(WaitFor(transport, events, Kind::kConnected));
  const int fd = SocketConnectedTo(peer.port());
  ASSERT_GE(fd, 0);
  // Acts on the same socket the transport uses. The peer sees the end of the stream, which
  // releases its WaitForClose.
  ASSERT_EQ(::shutdown(fd, SHUT_WR), 0);

  transport.Send(Frame("dropCard", 412));
  const bool disconnected = WaitFor(transport, events, Kind::kDisconnected);
  // Set before the assertion, so the script is let go even when the wait has failed.
  reported = true;
  ASSERT_TRUE(disconnected);
  // Only the connect and one disconnect: the close that follows the failed write must not add a
  // report from the aborted read.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events.back().reason, SocketDisconnectType::SockeError);
  peer.Join();
  EXPECT_TRUE(peer_saw_end);
  transport.Send(Frame("dropCard", 413));  // the connection is gone: nothing happens
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(transport.Drain().empty());
}

TEST(AsioMatchTransportTest, ReportsAConnectThatFailsOrCannotStart) {
  AsioMatchTransport transport;
  // Port 0 and port 65536 lie just outside the accepted range of 1 to 65535. The final count of
  // one event shows that the refused calls left nothing in the queue.
  EXPECT_FALSE(transport.Connect("", 7000));
  EXPECT_FALSE(transport.Connect("127.0.0.1", 0));
  EXPECT_FALSE(transport.Connect("127.0.0.1", 65536));
  ASSERT_TRUE(transport.Connect("127.0.0.1", ClosedPort()));
  std::vector<TransportEvent> events;
  ASSERT_TRUE(WaitFor(transport, events, Kind::kConnectFailed));
  EXPECT_EQ(events.size(), 1u);
}

TEST(AsioMatchTransportTest, BadFrameLengthClosesTheConnection) {
  ScriptedMatchPeer peer([](PeerSession& s) {
    Bytes bytes = Frame("ok", 1);
    // These four bytes stand where the next frame's length belongs, and the assembler rejects the
    // value. The good frame before them must still come through.
    for (std::uint8_t b : {0, 0, 0, 4}) bytes.push_back(b);
    s.Write(bytes);
    // The client has to close by itself, as the peer keeps its end open here.
    EXPECT_TRUE(s.WaitForClose());
  });
  AsioMatchTransport transport;
  ASSERT_TRUE(transport.Connect("127.0.0.1", peer.port()));
  std::vector<TransportEvent> events;
  ASSERT_TRUE(WaitFor(transport, events, Kind::kBrokenStream));
  // Connected, the good frame, then the broken stream, so index 1 is the message.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(NameOf(events[1]), "ok:1");
  peer.Join();
}

TEST(AsioMatchTransportTest, CloseOrDestructionWhileThePeerStreamsIsQuiet) {
  std::atomic<bool> stop = false;
  auto stream = [&](PeerSession& s) {
    Bytes f = Frame("noticeTalk", 9);
    // Ends on the flag or when a write fails because the client has gone.
    while (!stop && s.Write(f)) {
    }
  };
  {
    ScriptedMatchPeer peer(stream);
    AsioMatchTransport transport;
    ASSERT_TRUE(transport.Connect("127.0.0.1", peer.port()));
    std::vector<TransportEvent> events;
    ASSERT_TRUE(WaitFor(transport, events, Kind::kMessage));
    transport.Close();
    transport.Send(Frame("takeCard", 0));  // after the close: goes nowhere
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The peer was streaming up to the close, so this also covers events that were queued but not
    // yet drained.
    EXPECT_TRUE(transport.Drain().empty());
    stop = true;
  }
  // Reset before the second peer starts, or its stream would end before sending anything.
  stop = false;
  {
    ScriptedMatchPeer peer(stream);
    auto transport = std::make_unique<AsioMatchTransport>();
    ASSERT_TRUE(transport->Connect("127.0.0.1", peer.port()));
    std::vector<TransportEvent> events;
    ASSERT_TRUE(WaitFor(*transport, events, Kind::kMessage));
    transport->Send(Frame("takeCard", 0));
    transport.reset();  // reads and a write still pending
    stop = true;
  }
}

TEST(AsioMatchTransportTest, ReconnectDropsEventsOfTheReplacedConnection) {
  ScriptedMatchPeer first([](PeerSession& s) {
    s.Write(Frame("old", 1));
    // Holds the first connection open, so that it ends through the second Connect and not by the
    // peer's own close.
    s.WaitForClose();
  });
  ScriptedMatchPeer second([](PeerSession& s) { s.Write(Frame("new", 2)); });
  AsioMatchTransport transport;
  ASSERT_TRUE(transport.Connect("127.0.0.1", first.port()));
  std::vector<TransportEvent> events;
  ASSERT_TRUE(WaitFor(transport, events, Kind::kMessage));
  const std::uint64_t old_generation = transport.Generation();
  ASSERT_TRUE(transport.Connect("127.0.0.1", second.port()));
  EXPECT_NE(transport.Generation(), old_generation);
  // Without this the old connection's events would shift the index and the count checked below.
  events.clear();
  ASSERT_TRUE(WaitFor(transport, events, Kind::kDisconnected));
  // Connected, one message and the disconnect, all from the second peer.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(NameOf(events[1]), "new:2");
}

}  // namespace
}  // namespace dobon::match
