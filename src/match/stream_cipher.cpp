/*
 * Frames match messages, enciphers what is sent and deciphers what is received, with a key
 * digested from a fixed prefix and a seed from the peer's offer. InitCrypt() settles level and
 * key; after that an outgoing message goes through CreateMessageBuffer(), the caller's payload
 * writes and Seal(), and an incoming one through GetCommand(). CreateMessageBuffer() decides on
 * the marker from level_ and Seal() relies on that choice, so the level must not change between
 * the two calls.
 */
#include "match/stream_cipher.h"

#include <openssl/evp.h>

namespace dobon::match {

namespace {
// The name's count byte follows the four length bytes and the marker.
constexpr std::size_t kNamePosition = 5;
}  // namespace

std::optional<std::vector<std::uint8_t>> MakeStreamKey(SocketSecurityType type,
                                                       std::string_view prefix,
                                                       std::string_view seed) {
  const EVP_MD* md = nullptr;
  switch (type) {
    case SocketSecurityType::MD5:
      md = EVP_md5();
      break;
    case SocketSecurityType::SHA256:
      md = EVP_sha256();
      break;
    case SocketSecurityType::SHA512:
      md = EVP_sha512();
      break;
    case SocketSecurityType::unknown:
      return std::nullopt;
  }
  std::string text;
  text.reserve(prefix.size() + seed.size());
  text.append(prefix).append(seed);
  // EVP_Digest may write up to EVP_MAX_MD_SIZE bytes, so the vector starts that large and is then
  // cut to the digest's own length: 16, 32 or 64 bytes.
  std::vector<std::uint8_t> key(EVP_MAX_MD_SIZE);
  unsigned int size = 0;
  if (EVP_Digest(text.data(), text.size(), key.data(), &size, md, nullptr) != 1) {
    return std::nullopt;
  }
  key.resize(size);
  return key;
}

StreamCipher::StreamCipher(std::string stream_key_prefix) : prefix_(std::move(stream_key_prefix)) {}

void StreamCipher::Reset() {
  level_ = SocketSecurityLevel::none;
  type_ = SocketSecurityType::unknown;
  key_.clear();
}

void StreamCipher::Install(SocketSecurityLevel level, SocketSecurityType type,
                           std::vector<std::uint8_t> key) {
  level_ = level;
  type_ = type;
  key_ = std::move(key);
}

ByteBuffer StreamCipher::CreateMessageBuffer(std::string_view name, bool dont_crypt) const {
  ByteBuffer buffer;
  buffer.WriteInt(0);
  if (!dont_crypt && level_ != SocketSecurityLevel::none) buffer.WriteByte(0);
  buffer.WriteString(name);
  return buffer;
}

// dont_crypt must match the value given to CreateMessageBuffer(), because the positions used here
// count on the marker being at index 4.
void StreamCipher::Seal(ByteBuffer& buffer, bool dont_crypt) const {
  if (!dont_crypt && buffer.length() > kNamePosition) {
    switch (level_) {
      case SocketSecurityLevel::level2:
        buffer.Encrypt(kNamePosition, key_, 0);
        break;
      case SocketSecurityLevel::level1:
        // The name and its count stay plain at this level. For "dropCard" the count is 8, so
        // enciphering starts at 8 + 5 + 1 = 14.
        buffer.Encrypt(std::size_t{buffer.Content()[kNamePosition]} + kNamePosition + 1, key_, 0);
        break;
      case SocketSecurityLevel::none:
        break;
    }
  }
  buffer.WriteInt(0, static_cast<std::int32_t>(buffer.length()));
}

std::optional<std::string> StreamCipher::GetCommand(ByteBuffer& buffer) const {
  try {
    // A server message whose first byte is not the marker is plain even while a cipher is on
    // (a name is never empty, so its count byte is never 0).
    if (level_ != SocketSecurityLevel::none && buffer.Remaining() > 0 && buffer.PeekByte() == 0) {
      buffer.ReadByte();
      if (level_ == SocketSecurityLevel::level1) {
        // The plain name is read first, which moves the buffer on to the enciphered payload. At
        // level 2 the count byte is enciphered too, so Decrypt has to come before the read.
        std::string name = buffer.ReadString8();
        buffer.Decrypt(key_, 0);
        return name;
      }
      buffer.Decrypt(key_, 0);
      return buffer.ReadString8();
    }
    return buffer.ReadString8();
  } catch (const ReadFailure&) {
    return std::nullopt;
  }
}

bool StreamCipher::InitCrypt(ByteBuffer& payload) {
  Reset();
  try {
    if (payload.Remaining() == 0) return true;
    int level = payload.ReadByte();
    if (level == 0) return true;
    int kind = payload.ReadByte();
    std::string seed = payload.ReadString8();
    if (level != 1 && level != 2) return false;
    // A kind outside the three below stays unknown, for which MakeStreamKey() gives no key, and
    // the offer is refused.
    SocketSecurityType type = SocketSecurityType::unknown;
    if (kind == 12) type = SocketSecurityType::SHA512;
    if (kind == 11) type = SocketSecurityType::SHA256;
    if (kind == 1) type = SocketSecurityType::MD5;
    auto key = MakeStreamKey(type, prefix_, seed);
    if (!key) return false;
    Install(static_cast<SocketSecurityLevel>(level), type, std::move(*key));
    return true;
  } catch (const ReadFailure&) {
    Reset();
    return false;
  }
}

}  // namespace dobon::match
