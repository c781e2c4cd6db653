#pragma once

#include <filesystem>
#include <string>

typedef struct evp_pkey_st EVP_PKEY;
typedef struct x509_st X509;

namespace dobon::testing {

// A throw-away certificate authority and a server certificate it signed for 127.0.0.1 and
// localhost, made at run time so that no key lives in the repository. The CA's certificate is
// written to a PEM file in a temporary folder, removed on destruction. Two instances are two
// unrelated authorities (one serves as "the wrong CA").
class TestCertificates {
 public:
  TestCertificates();
  ~TestCertificates();
  TestCertificates(const TestCertificates&) = delete;
  TestCertificates& operator=(const TestCertificates&) = delete;

  const std::filesystem::path& caFile() const { return caFile_; }
  X509* serverCertificate() const { return serverCert_; }
  EVP_PKEY* serverKey() const { return serverKey_; }
  // The server's certificate and key as PEM text, as a server program reads them.
  std::string ServerCertificatePem() const;
  std::string ServerKeyPem() const;

 private:
  std::filesystem::path dir_;
  std::filesystem::path caFile_;
  EVP_PKEY* caKey_ = nullptr;
  X509* caCert_ = nullptr;
  EVP_PKEY* serverKey_ = nullptr;
  X509* serverCert_ = nullptr;
};

}  // namespace dobon::testing
