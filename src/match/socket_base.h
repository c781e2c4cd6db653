#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "match/byte_buffer.h"
#include "match/match_transport.h"

namespace dobon::match {

// What the match connection reports, always on the main thread from SocketBase::Update.
class SocketClientHandler {
 public:
  virtual ~SocketClientHandler() = default;
  // Never called by the connection; kept for handlers that announce a connect themselves.
  virtual void OnBeginConnect(const std::string& /*address*/, int /*port*/) {}
  virtual void OnConected() = 0;
  virtual void OnConectedFailed() = 0;
  virtual void OnDisconected(SocketDisconnectType type) = 0;
  virtual void OnReciveMessage(ByteBuffer& message) = 0;
  // The byte stream lost its framing (a length outside 5..131072): the connection is closed
  // and the handler treats it as a communication error.
  virtual void OnBrokenStream() = 0;
};

// One match connection on top of a transport: the main thread's view of it. The handler must
// outlive this object (it owns it).
class SocketBase {
 public:
  SocketBase(SocketClientHandler* handler, std::shared_ptr<MatchTransport> transport);
  virtual ~SocketBase();
  SocketBase(const SocketBase&) = delete;
  SocketBase& operator=(const SocketBase&) = delete;

  void SetHandler(SocketClientHandler* handler) { handler_ = handler; }
  // The device's network reachability, asked every frame while connected; none = reachable.
  void SetReachability(std::function<bool()> reachable) { reachable_ = std::move(reachable); }

  bool connected() const { return connected_; }

  // False when already connected or a connect is under way, or when it cannot be started.
  virtual bool Connect(const std::string& host, int port);
  // Ends the connection with `Normal` when connected; abandons a connect under way silently.
  void Disconnect();
  void Disconnect(SocketDisconnectType reason);
  // Writes the buffer's content; nothing unless connected.
  void Send(const ByteBuffer& buffer);

  // Main thread, every frame: hands every received message and connection event to the
  // handler in arrival order, then checks the network reachability.
  virtual void Update();

 private:
  bool OwnsConnection() const { return open_ && transport_->Generation() == generation_; }
  void Release();
  void Apply(TransportEvent& event);

  SocketClientHandler* handler_;
  std::shared_ptr<MatchTransport> transport_;
  std::function<bool()> reachable_;
  bool open_ = false;  // a connect was started and has not ended
  bool connected_ = false;
  std::uint64_t generation_ = 0;  // the transport's id of the connection opened here
  std::uint64_t serial_ = 0;      // moves on whenever a connection starts or ends
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace dobon::match
