#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "match/byte_buffer.h"

namespace dobon::match {

enum class SocketSecurityLevel : int { none = 0, level1 = 1, level2 = 2 };
enum class SocketSecurityType : int { unknown = -1, MD5 = 1, SHA256 = 11, SHA512 = 12 };

// The stream key: the digest named by `type` of the UTF-8 bytes of prefix + seed. None for
// `unknown`.
std::optional<std::vector<std::uint8_t>> MakeStreamKey(SocketSecurityType type,
                                                       std::string_view prefix,
                                                       std::string_view seed);

// The message layer of the match connection: frame headers, the message name and the optional
// XOR stream offered at authentication. Both directions use the same frame, so a test peer can
// use it for the server's side too. The key restarts at its first byte in every message.
class StreamCipher {
 public:
  // `stream_key_prefix` is the two-character text shared with the match server.
  explicit StreamCipher(std::string stream_key_prefix = {});

  // Back to no cipher (a new connection).
  void Reset();

  // A new buffer with the length placeholder, the marker (when a cipher is on and the message
  // is not sent in the clear) and the name; the caller appends the payload.
  ByteBuffer CreateMessageBuffer(std::string_view name, bool dont_crypt) const;
  // Enciphers (unless dont_crypt) and writes the frame length at position 0: the bytes to send.
  void Seal(ByteBuffer& buffer, bool dont_crypt) const;

  // Reads the name of a received message (a frame without its length field), deciphering it
  // when it carries the marker; leaves read_pointer at the payload. None when it cannot be read.
  std::optional<std::string> GetCommand(ByteBuffer& buffer) const;

  // Takes up the optional cipher offer in the payload of "successAuthenticate". False for a
  // truncated offer, a level other than 0, 1 or 2, or an unknown digest kind; the connection
  // then stays plain and the caller treats the message as broken.
  bool InitCrypt(ByteBuffer& payload);

  // Puts a cipher in force directly, for a side that already holds the key (a test server).
  void Install(SocketSecurityLevel level, SocketSecurityType type, std::vector<std::uint8_t> key);

  SocketSecurityLevel level() const { return level_; }
  SocketSecurityType type() const { return type_; }
  const std::vector<std::uint8_t>& key() const { return key_; }

 private:
  std::string prefix_;
  SocketSecurityLevel level_ = SocketSecurityLevel::none;
  SocketSecurityType type_ = SocketSecurityType::unknown;
  std::vector<std::uint8_t> key_;
};

}  // namespace dobon::match
