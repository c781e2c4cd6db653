/*
 * Runs one-shot AES-128-CBC and Base64 conversions directly on OpenSSL's EVP calls, keeping no
 * state between calls. Each function first makes an output string large enough for whatever
 * OpenSSL may write, lets it write there, then cuts the string back to the real length.
 */
#include "bare_openssl.h"

#include <openssl/evp.h>

#include <array>

namespace dobon::bench {

std::string BareAesCbc(bool encrypt, std::string_view pass, std::string_view iv,
                       std::string_view in) {
  std::array<unsigned char, 16> key{};
  unsigned int len = 0;
  EVP_Digest(pass.data(), pass.size(), key.data(), &len, EVP_md5(), nullptr);
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  EVP_CipherInit_ex(ctx, EVP_aes_128_cbc(), nullptr, key.data(),
                    reinterpret_cast<const unsigned char*>(iv.data()), encrypt ? 1 : 0);
  // PKCS#7 padding adds 1 to 16 bytes, so 16 bytes of input encrypt to 32; the extra block leaves
  // room for that.
  std::string out(in.size() + 16, '\0');
  int n = 0;
  auto* dst = reinterpret_cast<unsigned char*>(out.data());
  EVP_CipherUpdate(ctx, dst, &n, reinterpret_cast<const unsigned char*>(in.data()),
                   static_cast<int>(in.size()));
  int total = n;
  // Writes the padded last block when encrypting, or what remains of it without padding when
  // decrypting. It overwrites n, so the first count is kept in total.
  EVP_CipherFinal_ex(ctx, dst + total, &n);
  EVP_CIPHER_CTX_free(ctx);
  out.resize(static_cast<std::size_t>(total + n));
  return out;
}

std::string BareBase64Encode(std::string_view bytes) {
  // The extra byte takes the NUL that EVP_EncodeBlock appends: 16 bytes become 24 characters in a
  // 25-byte string, cut back to 24 below.
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(bytes.data()),
                                static_cast<int>(bytes.size()));
  out.resize(static_cast<std::size_t>(n));
  return out;
}

std::string BareBase64Decode(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  std::string bytes(text.size() / 4 * 3, '\0');
  const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                                reinterpret_cast<const unsigned char*>(text.data()),
                                static_cast<int>(text.size()));
  // EVP_DecodeBlock counts the padding as zero bytes.
  std::size_t pad = 0;
  while (pad < 2 && pad < text.size() && text[text.size() - 1 - pad] == '=') ++pad;
  // For 24 characters ending in "==", n is 18 and pad is 2, which leaves 16 bytes.
  bytes.resize(static_cast<std::size_t>(n) - pad);
  return bytes;
}

}  // namespace dobon::bench
