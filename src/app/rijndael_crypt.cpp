#include "app/rijndael_crypt.h"

#include <openssl/evp.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

#include "app/app_config.h"

namespace dobon::app {
namespace {

struct CipherCtxDeleter {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxDeleter>;

// What each text byte is to the decoder: a six-bit value, white space, padding or noise.
constexpr unsigned char kSpace = 0x40;
constexpr unsigned char kPad = 0x41;
constexpr unsigned char kNoise = 0x80;
constexpr std::array<unsigned char, 256> kDecodeTable = [] {
  std::array<unsigned char, 256> t{};
  t.fill(kNoise);
  constexpr std::string_view kAlphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
    t[static_cast<unsigned char>(kAlphabet[i])] = static_cast<unsigned char>(i);
  }
  for (unsigned char c : {' ', '\t', '\r', '\n'}) t[c] = kSpace;
  t['='] = kPad;
  return t;
}();

// One whole-message cipher operation from `in` to `out`, which may be the same bytes (a
// decryption writes no more than it reads); `out` has room for `size` + 16 bytes when
// enciphering. Gives the length written.
std::size_t RunCipher(bool encrypt, const std::array<unsigned char, 16>& key,
                      const std::array<unsigned char, 16>& iv, const char* in, std::size_t size,
                      char* out) {
  CipherCtx ctx(EVP_CIPHER_CTX_new());
  if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key.data(), iv.data(),
                                encrypt ? 1 : 0) != 1) {
    throw CryptError("cipher setup failed");
  }
  int len = 0;
  auto* dst = reinterpret_cast<unsigned char*>(out);
  if (EVP_CipherUpdate(ctx.get(), dst, &len, reinterpret_cast<const unsigned char*>(in),
                       static_cast<int>(size)) != 1) {
    throw CryptError("cipher failed");
  }
  const int total = len;
  if (EVP_CipherFinal_ex(ctx.get(), dst + total, &len) != 1) {
    throw CryptError(encrypt ? "cipher failed" : "bad padding");
  }
  return static_cast<std::size_t>(total + len);
}

}  // namespace

std::string Base64Encode(std::string_view bytes) {
  std::string out(4 * ((bytes.size() + 2) / 3), '\0');
  int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                          reinterpret_cast<const unsigned char*>(bytes.data()),
                          static_cast<int>(bytes.size()));
  out.resize(static_cast<std::size_t>(n));
  return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
  // One pass: whole groups of four alphabet characters go the fast way; white space, padding
  // and noise take the careful way one character at a time.
  std::string out(text.size() / 4 * 3, '\0');
  auto* dst = reinterpret_cast<unsigned char*>(out.data());
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const unsigned char* const end = p + text.size();
  std::uint32_t group = 0;  // six-bit values of the group being read, first in the high bits
  int held = 0;             // values in `group`
  int pad = 0;              // "=" seen; only white space may follow the padding
  while (p != end) {
    if (held == 0 && pad == 0 && end - p >= 4) {
      const std::uint32_t a = kDecodeTable[p[0]], b = kDecodeTable[p[1]], c = kDecodeTable[p[2]],
                          d = kDecodeTable[p[3]];
      if (((a | b | c | d) & 0xC0) == 0) {
        const std::uint32_t v = a << 18 | b << 12 | c << 6 | d;
        dst[0] = static_cast<unsigned char>(v >> 16);
        dst[1] = static_cast<unsigned char>(v >> 8);
        dst[2] = static_cast<unsigned char>(v);
        dst += 3;
        p += 4;
        continue;
      }
    }
    const unsigned char v = kDecodeTable[*p++];
    if (v == kSpace) continue;
    if (v == kPad) {
      // At most two, and only after the second or third character of a group.
      if (++pad > 2 || held + pad > 4 || held < 2) return std::nullopt;
      continue;
    }
    if (v == kNoise || pad > 0) return std::nullopt;
    group = group << 6 | v;
    if (++held == 4) {
      dst[0] = static_cast<unsigned char>(group >> 16);
      dst[1] = static_cast<unsigned char>(group >> 8);
      dst[2] = static_cast<unsigned char>(group);
      dst += 3;
      group = 0;
      held = 0;
    }
  }
  if (pad > 0) {
    if (held + pad != 4) return std::nullopt;
    group <<= 6 * pad;
    *dst++ = static_cast<unsigned char>(group >> 16);
    if (held == 3) *dst++ = static_cast<unsigned char>(group >> 8);
  } else if (held != 0) {
    return std::nullopt;
  }
  out.resize(static_cast<std::size_t>(dst - reinterpret_cast<unsigned char*>(out.data())));
  return out;
}

RijndaelCrypt::RijndaelCrypt(std::string_view password)
    : RijndaelCrypt(password, AppConfig::Current().cipherIv) {}

RijndaelCrypt::RijndaelCrypt(std::string_view password, std::string_view iv) {
  // A vector of the wrong length would silently read past its end in the cipher; a short one
  // is zero-filled, a long one cut, and the configuration loader refuses both.
  std::memcpy(iv_.data(), iv.data(), std::min(iv.size(), iv_.size()));
  unsigned int len = 0;
  EVP_Digest(password.data(), password.size(), password_.data(), &len, EVP_md5(), nullptr);
}

std::optional<std::string> RijndaelCrypt::Encrypt(std::optional<std::string_view> text) {
  if (!text || encrypted_) return std::nullopt;
  encrypted_ = true;
  std::string bytes(text->size() + 16, '\0');
  bytes.resize(RunCipher(true, password_, iv_, text->data(), text->size(), bytes.data()));
  return Base64Encode(bytes);
}

std::optional<std::string> RijndaelCrypt::Decrypt(std::optional<std::string_view> text) {
  if (!text || decrypted_) return std::nullopt;
  decrypted_ = true;
  std::optional<std::string> bytes = Base64Decode(*text);
  if (!bytes) throw CryptError("not Base64");
  // Deciphered where it stands: the plain text is never longer than the cipher text.
  bytes->resize(RunCipher(false, password_, iv_, bytes->data(), bytes->size(), bytes->data()));
  return bytes;
}

}  // namespace dobon::app
