#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "match/socket_base.h"
#include "match/stream_cipher.h"

namespace dobon::match {

// The message layer of one match connection attempt: frame header, message name and the XOR
// stream offered at authentication. The listener makes a new one for every connect.
class SocketClient : public SocketBase {
 public:
  // `stream_key_prefix`: the two characters shared with the match server (configuration).
  SocketClient(SocketClientHandler* handler, std::shared_ptr<MatchTransport> transport,
               std::string stream_key_prefix);

  // Starts plain again, then connects.
  bool Connect(const std::string& host, int port) override;

  // The frame header and name of a message to send; the caller appends the payload.
  ByteBuffer CreateMessageBuffer(std::string_view name, bool dontCrypt = false) const {
    return cipher_.CreateMessageBuffer(name, dontCrypt);
  }
  // Enciphers unless dontCrypt, writes the frame length and sends it.
  void SendCommand(ByteBuffer buffer, bool dontCrypt = false);

  // The name of a received message, deciphering it when marked; read_pointer is left at the
  // payload. None when the name cannot be read.
  std::optional<std::string> GetCommand(ByteBuffer& buffer) const {
    return cipher_.GetCommand(buffer);
  }
  // The cipher offer of "successAuthenticate"; false means a broken message.
  bool InitCrypt(ByteBuffer& payload) { return cipher_.InitCrypt(payload); }

  const StreamCipher& cipher() const { return cipher_; }

 private:
  StreamCipher cipher_;
};

}  // namespace dobon::match
