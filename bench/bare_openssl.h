#pragma once

#include <string>
#include <string_view>

// The text cipher's work done with OpenSSL alone, the baseline of the benchmarks that measure
// our own layer.
namespace dobon::bench {

// AES-128-CBC with PKCS#7 padding, the key the MD5 digest of the pass phrase.
std::string BareAesCbc(bool encrypt, std::string_view pass, std::string_view iv,
                       std::string_view in);
// EVP_EncodeBlock / EVP_DecodeBlock; the text may end in line feeds.
std::string BareBase64Encode(std::string_view bytes);
std::string BareBase64Decode(std::string_view text);

}  // namespace dobon::bench
