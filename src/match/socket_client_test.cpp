/*
 * Drives a SocketClient over a fake transport and compares the handler calls with an expected list
 * of text lines. A test queues transport events with the Push calls; nothing reaches the handler
 * until Update drains them, so each expectation follows an Update or a direct Disconnect. The
 * cases cover connecting, framing errors, handlers that close or destroy the client during a
 * batch, two clients sharing one transport, and the cipher's life across connects.
 */
#include "match/socket_client.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "testing/fake_match_transport.h"

namespace dobon::match {
namespace {

using Bytes = std::vector<std::uint8_t>;
using ::testing::ElementsAre;
using testing::FakeMatchTransport;

// Records every handler call as a line of text; `on_message` lets a test act inside a call.
class RecordingHandler : public SocketClientHandler {
 public:
  void OnConected() override { calls.push_back("connected"); }
  void OnConectedFailed() override { calls.push_back("connect failed"); }
  void OnDisconected(SocketDisconnectType type) override {
    calls.push_back("disconnected " + std::to_string(static_cast<int>(type)));
  }
  void OnReciveMessage(ByteBuffer& message) override {
    // Reading the name needs the client's cipher, so `client` must be set before any message
    // arrives. A name that cannot be read is recorded as "?".
    calls.push_back("message " + client->GetCommand(message).value_or("?"));
    // Runs after the line is recorded and is the last step here, because it may destroy the
    // client.
    if (on_message) on_message();
  }
  void OnBrokenStream() override { calls.push_back("broken stream"); }

  SocketClient* client = nullptr;
  std::function<void()> on_message;
  std::vector<std::string> calls;
};

// A server frame: plain, or marked and enciphered by the server's copy of the cipher.
Bytes ServerFrame(const StreamCipher& server, const std::string& name, const Bytes& payload = {}) {
  // Both calls pass false for dontCrypt, so whether the frame is enciphered depends on the offer
  // the given server cipher has taken.
  ByteBuffer b = server.CreateMessageBuffer(name, false);
  b.WriteBytes(payload);
  server.Seal(b, false);
  return {b.Content().begin(), b.Content().end()};
}

class SocketClientTest : public ::testing::Test {
 protected:
  SocketClientTest() { handler.client = client.get(); }

  void ConnectAndOpen() {
    ASSERT_TRUE(client->Connect("10.0.0.1", 7000));
    transport->PushConnected();
    client->Update();
    ASSERT_TRUE(client->connected());
    // Drops the "connected" line so that a test lists just what happens after the setup.
    handler.calls.clear();
  }

  // Declaration order matters: the client is built from the transport and handler above it and
  // destroyed before them, as the handler must outlive it.
  std::shared_ptr<FakeMatchTransport> transport = std::make_shared<FakeMatchTransport>();
  RecordingHandler handler;
  std::unique_ptr<SocketClient> client = std::make_unique<SocketClient>(&handler, transport, "ab");
  StreamCipher plain_server{"ab"};
};

TEST_F(SocketClientTest, ConnectsReceivesAndDisconnectsNormally) {
  ASSERT_TRUE(client->Connect("10.0.0.1", 7000));
  EXPECT_FALSE(client->Connect("10.0.0.1", 7000));  // a connect is under way
  transport->PushConnected();
  Bytes a = ServerFrame(plain_server, "successMatching");
  Bytes b = ServerFrame(plain_server, "serverKeepAlive");
  // The cut falls inside the four-byte length, so the frame can be delivered only after the second
  // piece arrives.
  transport->PushBytes(std::span(a).first(3));
  transport->PushBytes(std::span(a).subspan(3));
  transport->PushBytes(b);
  client->Update();
  EXPECT_TRUE(client->connected());
  EXPECT_FALSE(client->Connect("10.0.0.1", 7000));
  client->Disconnect();
  EXPECT_FALSE(client->connected());
  EXPECT_FALSE(transport->open());
  EXPECT_THAT(handler.calls, ElementsAre("connected", "message successMatching",
                                         "message serverKeepAlive", "disconnected 0"));
  client->Disconnect();  // only once
  EXPECT_EQ(handler.calls.size(), 4u);
}

TEST_F(SocketClientTest, ConnectThatCannotStartOrFails) {
  transport->set_connect_result(false);
  EXPECT_FALSE(client->Connect("", 0));
  transport->set_connect_result(true);
  ASSERT_TRUE(client->Connect("10.0.0.1", 7000));
  transport->PushConnectFailed();
  client->Update();
  EXPECT_FALSE(client->connected());
  EXPECT_THAT(handler.calls, ElementsAre("connect failed"));
  // The failure released the attempt, which clears the flag that makes Connect refuse a second
  // start.
  EXPECT_TRUE(client->Connect("10.0.0.1", 7000));  // may try again
}

TEST_F(SocketClientTest, DroppedConnectionReportsItsReasonAndReceivesNoMore) {
  ConnectAndOpen();
  transport->PushDisconnected(SocketDisconnectType::ZeroByteRecieved);
  // The disconnect ends the connection while the batch is being applied, so Update leaves this
  // message undelivered.
  transport->PushBytes(ServerFrame(plain_server, "noticeTalk"));
  client->Update();
  EXPECT_THAT(handler.calls, ElementsAre("disconnected 5"));
  ByteBuffer b = client->CreateMessageBuffer("takeCard");
  client->SendCommand(b);
  EXPECT_TRUE(transport->sent().empty());
}

TEST_F(SocketClientTest, BrokenFramingClosesAfterTheWholeFramesBeforeIt) {
  ConnectAndOpen();
  Bytes stream = ServerFrame(plain_server, "noticeTalk");
  // The bytes give 2 * 65536 + 1, one more than the longest frame length allowed.
  for (std::uint8_t byte : {0, 2, 0, 1}) stream.push_back(byte);  // length 131073
  transport->PushBytes(stream);
  client->Update();
  EXPECT_THAT(handler.calls, ElementsAre("message noticeTalk", "broken stream"));
  EXPECT_FALSE(client->connected());
}

TEST_F(SocketClientTest, DisconnectInsideAHandlerDropsTheRestOfTheBatch) {
  ConnectAndOpen();
  // Disconnect moves the connection's serial on; Update compares it after each event and stops
  // before noticeTalk.
  handler.on_message = [&] { client->Disconnect(); };
  transport->PushBytes(ServerFrame(plain_server, "noticeError"));
  transport->PushBytes(ServerFrame(plain_server, "noticeTalk"));
  client->Update();
  EXPECT_THAT(handler.calls, ElementsAre("message noticeError", "disconnected 0"));
}

TEST_F(SocketClientTest, HandlerMayDestroyTheClientWhileItIsUpdating) {
  ConnectAndOpen();
  // Update holds a weak pointer to a member of the client and returns once that has expired,
  // without touching the destroyed object. The destructor closes the transport but calls no
  // handler, hence no "disconnected" line.
  handler.on_message = [&] { client.reset(); };
  transport->PushBytes(ServerFrame(plain_server, "noticeError"));
  transport->PushBytes(ServerFrame(plain_server, "noticeTalk"));
  SocketClient* raw = client.get();
  raw->Update();
  EXPECT_EQ(client, nullptr);
  EXPECT_THAT(handler.calls, ElementsAre("message noticeError"));
  EXPECT_FALSE(transport->open());
}

TEST_F(SocketClientTest, LostReachabilityDisconnects) {
  bool reachable = true;
  client->SetReachability([&] { return reachable; });
  ConnectAndOpen();
  client->Update();
  EXPECT_TRUE(client->connected());
  reachable = false;
  // No event is queued here: the reachability check runs at the end of Update, even when the batch
  // is empty.
  client->Update();
  EXPECT_THAT(handler.calls, ElementsAre("disconnected 1"));
}

TEST_F(SocketClientTest, GivingUpDuringAConnectIgnoresItsLateSuccess) {
  ASSERT_TRUE(client->Connect("10.0.0.1", 7000));
  // Not yet connected, so the attempt is released without a handler call, and the later Update no
  // longer drains the transport.
  client->Disconnect();
  transport->PushConnected();  // a completion that was already on its way
  client->Update();
  EXPECT_FALSE(client->connected());
  EXPECT_TRUE(handler.calls.empty());
}

TEST_F(SocketClientTest, ReplacedClientLeavesTheNewConnectionAlone) {
  ConnectAndOpen();
  RecordingHandler second_handler;
  auto second = std::make_unique<SocketClient>(&second_handler, transport, "ab");
  second_handler.client = second.get();
  // This gives the shared transport a new generation. The first client still holds the old one, so
  // it counts its connection as gone.
  ASSERT_TRUE(second->Connect("10.0.0.2", 7001));
  transport->PushConnected();
  client->Update();  // the old client must not take the new connection's events
  EXPECT_FALSE(client->connected());
  // The destructor closes the transport only while the client owns the current connection.
  client.reset();  // nor close it
  second->Update();
  EXPECT_TRUE(second->connected());
  EXPECT_TRUE(transport->open());
  EXPECT_THAT(second_handler.calls, ElementsAre("connected"));
  EXPECT_TRUE(handler.calls.empty());
}

TEST_F(SocketClientTest, CipherOfferAppliesToBothDirectionsUntilTheNextConnect) {
  ConnectAndOpen();
  ByteBuffer auth = client->CreateMessageBuffer("authenticate", true);
  auth.WriteInt(1);
  client->SendCommand(auth, true);

  ByteBuffer offer(Bytes{2, 11, 1, 'c'});
  ASSERT_TRUE(client->InitCrypt(offer));
  // The server side takes the same offer with the same prefix, so that each end can read what the
  // other enciphers.
  StreamCipher server("ab");
  ByteBuffer server_offer(Bytes{2, 11, 1, 'c'});
  ASSERT_TRUE(server.InitCrypt(server_offer));

  ByteBuffer drop = client->CreateMessageBuffer("dropCard");
  drop.WriteInt(412);
  client->SendCommand(drop);
  ASSERT_EQ(transport->sent().size(), 2u);
  // Byte 4 is the first after the length; in the clear it is 12, the number of letters in
  // "authenticate".
  EXPECT_EQ(transport->sent()[0][4], 12);  // clear: no marker
  // Skips the four length bytes, so that reading starts at the name and then goes on to the
  // payload, 412.
  ByteBuffer at_server(std::span(transport->sent()[1]).subspan(4));
  EXPECT_EQ(server.GetCommand(at_server), "dropCard");
  EXPECT_EQ(at_server.ReadInt(), 412);

  Bytes deal = ServerFrame(server, "noticeDealCard");
  transport->PushBytes(deal);
  client->Update();
  EXPECT_THAT(handler.calls, ElementsAre("message noticeDealCard"));

  client->Disconnect();
  ASSERT_TRUE(client->Connect("10.0.0.1", 7000));
  // A connect that starts resets the cipher, so the old offer does not carry over to the new
  // connection.
  EXPECT_EQ(client->cipher().level(), SocketSecurityLevel::none);
}

}  // namespace
}  // namespace dobon::match
