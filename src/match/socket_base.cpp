#include "match/socket_base.h"

namespace dobon::match {

SocketBase::SocketBase(SocketClientHandler* handler, std::shared_ptr<MatchTransport> transport)
    : handler_(handler), transport_(std::move(transport)) {}

SocketBase::~SocketBase() {
  if (OwnsConnection()) transport_->Close();
}

bool SocketBase::Connect(const std::string& host, int port) {
  if (connected_ || open_) return false;
  ++serial_;
  if (!transport_->Connect(host, port)) return false;
  open_ = true;
  generation_ = transport_->Generation();
  return true;
}

void SocketBase::Release() {
  if (OwnsConnection()) transport_->Close();
  open_ = false;
  connected_ = false;
  ++serial_;
}

void SocketBase::Disconnect() {
  Disconnect(SocketDisconnectType::Normal);
}

void SocketBase::Disconnect(SocketDisconnectType reason) {
  if (!connected_) {
    // A connect still under way would otherwise report success after the owner gave up.
    if (open_) Release();
    return;
  }
  Release();
  if (handler_) handler_->OnDisconected(reason);
}

void SocketBase::Send(const ByteBuffer& buffer) {
  if (!connected_ || !OwnsConnection()) return;
  auto content = buffer.Content();
  transport_->Send(std::vector<std::uint8_t>(content.begin(), content.end()));
}

void SocketBase::Apply(TransportEvent& event) {
  switch (event.kind) {
    case TransportEvent::Kind::kConnected:
      connected_ = true;
      if (handler_) handler_->OnConected();
      break;
    case TransportEvent::Kind::kConnectFailed:
      Release();
      if (handler_) handler_->OnConectedFailed();
      break;
    case TransportEvent::Kind::kMessage:
      if (connected_ && handler_) handler_->OnReciveMessage(event.message);
      break;
    case TransportEvent::Kind::kDisconnected:
      Disconnect(event.reason);
      break;
    case TransportEvent::Kind::kBrokenStream:
      if (!connected_) break;
      Release();
      if (handler_) handler_->OnBrokenStream();
      break;
  }
}

void SocketBase::Update() {
  if (open_ && !OwnsConnection()) {
    // Another owner of the transport connected or closed it: this connection is gone.
    open_ = false;
    connected_ = false;
    ++serial_;
  }
  if (OwnsConnection()) {
    std::vector<TransportEvent> events = transport_->Drain();
    std::weak_ptr<char> alive = alive_;
    const std::uint64_t serial = serial_;
    for (TransportEvent& event : events) {
      Apply(event);
      // The handler may have closed, reconnected or destroyed this connection; what is left
      // of the batch belongs to a connection that is gone.
      if (alive.expired()) return;
      if (serial_ != serial) break;
    }
  }
  if (connected_ && reachable_ && !reachable_()) Disconnect(SocketDisconnectType::NotReachable);
}

}  // namespace dobon::match
