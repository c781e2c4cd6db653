#include "app/rijndael_crypt.h"

#include <openssl/evp.h>

#include <cstring>
#include <memory>

#include "app/app_config.h"

namespace dobon::app {
namespace {

struct CipherCtxDeleter {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxDeleter>;

bool IsBase64Char(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
         c == '/';
}

bool IsSpace(unsigned char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// One whole-message cipher operation (the text is small enough to go in one final block call).
std::string RunCipher(bool encrypt, const std::array<unsigned char, 16>& key,
                      const std::array<unsigned char, 16>& iv, std::string_view in) {
  CipherCtx ctx(EVP_CIPHER_CTX_new());
  if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key.data(), iv.data(),
                                encrypt ? 1 : 0) != 1) {
    throw CryptError("cipher setup failed");
  }
  std::string out(in.size() + 16, '\0');
  int len = 0;
  int total = 0;
  auto* dst = reinterpret_cast<unsigned char*>(out.data());
  if (EVP_CipherUpdate(ctx.get(), dst, &len, reinterpret_cast<const unsigned char*>(in.data()),
                       static_cast<int>(in.size())) != 1) {
    throw CryptError("cipher failed");
  }
  total = len;
  if (EVP_CipherFinal_ex(ctx.get(), dst + total, &len) != 1) {
    throw CryptError(encrypt ? "cipher failed" : "bad padding");
  }
  total += len;
  out.resize(static_cast<std::size_t>(total));
  return out;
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
  std::string clean;
  clean.reserve(text.size());
  for (unsigned char c : text) {
    if (!IsSpace(c)) clean.push_back(static_cast<char>(c));
  }
  if (clean.size() % 4 != 0) return std::nullopt;
  std::size_t pad = 0;
  while (pad < 2 && pad < clean.size() && clean[clean.size() - 1 - pad] == '=') ++pad;
  for (std::size_t i = 0; i + pad < clean.size(); ++i) {
    if (!IsBase64Char(static_cast<unsigned char>(clean[i]))) return std::nullopt;
  }
  std::string out(clean.size() / 4 * 3, '\0');
  int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                          reinterpret_cast<const unsigned char*>(clean.data()),
                          static_cast<int>(clean.size()));
  if (n < 0) return std::nullopt;
  // EVP_DecodeBlock counts the padding as zero bytes.
  out.resize(static_cast<std::size_t>(n) - pad);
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
  return Base64Encode(RunCipher(true, password_, iv_, *text));
}

std::optional<std::string> RijndaelCrypt::Decrypt(std::optional<std::string_view> text) {
  if (!text || decrypted_) return std::nullopt;
  decrypted_ = true;
  std::optional<std::string> bytes = Base64Decode(*text);
  if (!bytes) throw CryptError("not Base64");
  return RunCipher(false, password_, iv_, *bytes);
}

}  // namespace dobon::app
