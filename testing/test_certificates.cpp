/*
 * Builds a small certificate chain with OpenSSL: a self-signed CA, then a server certificate
 * signed with the CA's key. The CA is made first because the server certificate takes its issuer
 * name, key identifier and signature from it. Only the CA certificate goes to disk, for clients to
 * trust; the server's certificate and key are turned into PEM text on request through memory
 * buffers. A failed step while building throws.
 */
#include "testing/test_certificates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace dobon::testing {
namespace {

void Check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("test certificates: ") + what);
}

EVP_PKEY* MakeKey() {
  EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
  Check(key != nullptr, "key generation");
  return key;
}

// Eight random bytes give sixteen digits; "%02x" keeps the leading zero, so 10 becomes "0a".
std::string RandomHex() {
  unsigned char bytes[8];
  Check(RAND_bytes(bytes, sizeof bytes) == 1, "random bytes");
  std::string hex;
  for (unsigned char b : bytes) {
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02x", b);
    hex += pair;
  }
  return hex;
}

// Signs a certificate for `key`; a self-signed CA when `issuer` is null.
X509* MakeCertificate(EVP_PKEY* key, const std::string& commonName, X509* issuer,
                      EVP_PKEY* issuerKey, const std::vector<std::pair<int, const char*>>& ext) {
  X509* cert = X509_new();
  Check(cert != nullptr, "certificate");
  // The version field counts from zero: 2 means X.509 v3, the version that allows extensions.
  Check(X509_set_version(cert, 2) == 1, "version");
  BIGNUM* serial = nullptr;
  Check(BN_hex2bn(&serial, RandomHex().c_str()) > 0, "serial");
  // The serial number belongs to the certificate and is filled in place; the BIGNUM that BN_hex2bn
  // allocated is freed separately.
  BN_to_ASN1_INTEGER(serial, X509_get_serialNumber(cert));
  BN_free(serial);
  // Valid from an hour ago, so a slightly slow clock does not find it too new, until a day from
  // now.
  X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
  Check(X509_set_pubkey(cert, key) == 1, "public key");
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0);
  // Verifiers look for the issuer by this name, so it must equal the CA's subject; a CA names
  // itself.
  X509_set_issuer_name(cert, issuer != nullptr ? X509_get_subject_name(issuer) : name);

  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  // Extension values are worked out from these two certificates: "hash" digests the subject's
  // public key, which is why the key is set earlier, and "keyid:always" copies the issuer's key
  // identifier, which the CA must therefore already carry.
  X509V3_set_ctx(&ctx, issuer != nullptr ? issuer : cert, cert, nullptr, nullptr, 0);
  for (const auto& [nid, value] : ext) {
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    Check(extension != nullptr, "extension");
    X509_add_ext(cert, extension, -1);
    // X509_add_ext stored a copy, so this one is still ours to free.
    X509_EXTENSION_free(extension);
  }
  // Signing comes last, since the signature covers every field and extension set above.
  Check(X509_sign(cert, issuerKey, EVP_sha256()) > 0, "signature");
  return cert;
}

}  // namespace

TestCertificates::TestCertificates() {
  // One id serves both the folder and the CA's name, which keeps instances alive at the same time
  // apart.
  const std::string id = RandomHex();
  dir_ = std::filesystem::temp_directory_path() / ("dobon-test-ca-" + id);
  std::filesystem::create_directories(dir_);
  caFile_ = dir_ / "ca.pem";

  caKey_ = MakeKey();
  caCert_ = MakeCertificate(caKey_, "Dobon Test CA " + id, nullptr, caKey_,
                            {{NID_basic_constraints, "critical,CA:TRUE"},
                             {NID_key_usage, "critical,keyCertSign,cRLSign"},
                             {NID_subject_key_identifier, "hash"}});
  serverKey_ = MakeKey();
  // Clients compare the host they dial with the alternative names below, so both the address and
  // "localhost" must be listed.
  serverCert_ = MakeCertificate(serverKey_, "localhost", caCert_, caKey_,
                                {{NID_basic_constraints, "critical,CA:FALSE"},
                                 {NID_key_usage, "critical,digitalSignature"},
                                 {NID_ext_key_usage, "serverAuth"},
                                 {NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost"},
                                 {NID_subject_key_identifier, "hash"},
                                 {NID_authority_key_identifier, "keyid:always"}});

  BIO* out = BIO_new_file(caFile_.c_str(), "w");
  Check(out != nullptr, "CA file");
  const bool written = PEM_write_bio_X509(out, caCert_) == 1;
  BIO_free(out);
  // Checked after BIO_free, so the file is closed even when the write failed.
  Check(written, "CA file");
}

TestCertificates::~TestCertificates() {
  X509_free(serverCert_);
  EVP_PKEY_free(serverKey_);
  X509_free(caCert_);
  EVP_PKEY_free(caKey_);
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

namespace {

// What was written to a memory BIO, which it frees.
std::string DrainBio(BIO* bio) {
  char* data = nullptr;
  const long size = BIO_get_mem_data(bio, &data);
  // `data` points into the BIO's own buffer, so the text is copied before the BIO is freed.
  std::string text(data, static_cast<std::size_t>(size));
  BIO_free(bio);
  return text;
}

}  // namespace

std::string TestCertificates::ServerCertificatePem() const {
  BIO* bio = BIO_new(BIO_s_mem());
  PEM_write_bio_X509(bio, serverCert_);
  return DrainBio(bio);
}

std::string TestCertificates::ServerKeyPem() const {
  BIO* bio = BIO_new(BIO_s_mem());
  // With no cipher given, the key is written unencrypted and can be read without a pass phrase.
  PEM_write_bio_PrivateKey(bio, serverKey_, nullptr, nullptr, 0, nullptr, nullptr);
  return DrainBio(bio);
}

}  // namespace dobon::testing
