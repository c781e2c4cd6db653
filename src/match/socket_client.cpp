#include "match/socket_client.h"

namespace dobon::match {

SocketClient::SocketClient(SocketClientHandler* handler, std::shared_ptr<MatchTransport> transport,
                           std::string stream_key_prefix)
    : SocketBase(handler, std::move(transport)), cipher_(std::move(stream_key_prefix)) {}

bool SocketClient::Connect(const std::string& host, int port) {
  // Only a connect that starts may reset: a refused one leaves a live connection as it was.
  if (!SocketBase::Connect(host, port)) return false;
  cipher_.Reset();
  return true;
}

void SocketClient::SendCommand(ByteBuffer buffer, bool dontCrypt) {
  cipher_.Seal(buffer, dontCrypt);
  Send(buffer);
}

}  // namespace dobon::match
