#pragma once

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace dobon::app {

// Malformed cipher text: not Base64, or a last block whose padding does not check.
struct CryptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The text cipher shared with the game server: AES-128-CBC with PKCS#7 padding, the key the
// MD5 digest of the pass phrase's UTF-8 bytes, one fixed initialisation vector, Base64 text.
// One object serves one encryption and one decryption; a second use of a direction gives none.
class RijndaelCrypt {
 public:
  // Uses the configured initialisation vector.
  explicit RijndaelCrypt(std::string_view password);
  RijndaelCrypt(std::string_view password, std::string_view iv);

  // None when the text is none or this object has already enciphered once.
  std::optional<std::string> Encrypt(std::optional<std::string_view> text);
  // None when the text is none or this object has already deciphered once; throws CryptError
  // for text that is not Base64 or fails the padding check.
  std::optional<std::string> Decrypt(std::optional<std::string_view> text);

  const std::array<unsigned char, 16>& Key() const { return password_; }

 private:
  std::array<unsigned char, 16> iv_{};
  std::array<unsigned char, 16> password_{};
  bool encrypted_ = false;
  bool decrypted_ = false;
};

// Standard Base64 with "=" padding. Decoding skips white space anywhere (a file's trailing line
// feed) and gives none for anything else that is not Base64.
std::string Base64Encode(std::string_view bytes);
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace dobon::app
