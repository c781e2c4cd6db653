#include "app/rijndael_crypt.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace dobon::app {
namespace {

constexpr const char* kPass = "TestPassPhrase0123456789ABCDEFGHIJ";
constexpr const char* kIv = "0123456789abcdef";

std::string Hex(const std::array<unsigned char, 16>& bytes) {
  std::string out;
  char buf[3];
  for (unsigned char b : bytes) {
    std::snprintf(buf, sizeof buf, "%02x", b);
    out += buf;
  }
  return out;
}

TEST(RijndaelCryptTest, KeyIsMd5OfPassPhrase) {
  RijndaelCrypt crypt(kPass, kIv);
  EXPECT_EQ(Hex(crypt.Key()), "e264d698e481992b53934a31fa79a6a3");
}

struct KnownAnswer {
  const char* plain;
  const char* cipher;
};

TEST(RijndaelCryptTest, KnownAnswersBothWays) {
  const KnownAnswer cases[] = {
      {"", "oKRlSxYeZ5wS2CcDaj9kow=="},
      {"a", "fzLI0dRu6fqtaelfg8CjGQ=="},
      {"0123456789abcdef", "yRGWK/NjHjrNFZUT/bOLJvGhXbXq48hpM5J6JcqL+mI="},
      {"キャッシュクリア", "fu+DNfvKazqSvQd1X+3K80S+pWffgjyqdMXMRJlS0zk="},
  };
  for (const auto& c : cases) {
    RijndaelCrypt crypt(kPass, kIv);
    EXPECT_EQ(crypt.Encrypt(c.plain), c.cipher) << c.plain;
    EXPECT_EQ(crypt.Decrypt(c.cipher), c.plain) << c.cipher;
  }
}

TEST(RijndaelCryptTest, EachDirectionServesOnce) {
  RijndaelCrypt crypt(kPass, kIv);
  EXPECT_TRUE(crypt.Encrypt("x").has_value());
  EXPECT_FALSE(crypt.Encrypt("x").has_value());
  EXPECT_TRUE(crypt.Decrypt("oKRlSxYeZ5wS2CcDaj9kow==").has_value());
  EXPECT_FALSE(crypt.Decrypt("oKRlSxYeZ5wS2CcDaj9kow==").has_value());
}

TEST(RijndaelCryptTest, NoneInGivesNoneOut) {
  RijndaelCrypt crypt(kPass, kIv);
  EXPECT_FALSE(crypt.Encrypt(std::nullopt).has_value());
  EXPECT_FALSE(crypt.Decrypt(std::nullopt).has_value());
  // A none input does not use up the direction.
  EXPECT_TRUE(crypt.Encrypt("").has_value());
}

TEST(RijndaelCryptTest, MalformedCipherTextThrows) {
  const char* bad[] = {
      "not base64!",               // characters outside the alphabet
      "oKRlSxYeZ5wS2CcDaj9ko",     // length not a multiple of four
      "oKRlSxYeZ5wS",              // 9 bytes: not whole blocks
      "AAAAAAAAAAAAAAAAAAAAAA==",  // one block whose padding fails
      "oKRl=xYeZ5wS2CcDaj9kow==",  // padding in the middle
  };
  for (const char* text : bad) {
    RijndaelCrypt crypt(kPass, kIv);
    EXPECT_THROW(crypt.Decrypt(text), CryptError) << text;
  }
}

TEST(RijndaelCryptTest, WrongPassPhraseFailsPaddingOrGarbles) {
  RijndaelCrypt enc(kPass, kIv);
  std::string cipher = *enc.Encrypt("hello world");
  RijndaelCrypt dec("AnotherPassPhrase0123456789ABCDEFG", kIv);
  try {
    EXPECT_NE(dec.Decrypt(cipher), "hello world");
  } catch (const CryptError&) {
    SUCCEED();
  }
}

TEST(Base64Test, SkipsWhiteSpaceButRejectsOtherNoise) {
  EXPECT_EQ(Base64Decode("YQ==\n"), "a");
  EXPECT_EQ(Base64Decode(" Y Q\r\n= =\n"), "a");
  EXPECT_EQ(Base64Decode(""), "");
  EXPECT_FALSE(Base64Decode("YQ=").has_value());
  EXPECT_FALSE(Base64Decode("Y===").has_value());
  EXPECT_EQ(Base64Encode(""), "");
  EXPECT_EQ(Base64Encode("ab"), "YWI=");
}

}  // namespace
}  // namespace dobon::app
