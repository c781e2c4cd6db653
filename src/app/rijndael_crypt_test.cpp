#include "app/rijndael_crypt.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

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

TEST(RijndaelCryptTest, LargeTextRoundTrips) {
  std::string plain;
  for (int i = 0; i < (1 << 20) + 5; ++i) plain.push_back(static_cast<char>(i * 131 >> 3));
  const std::string cipher = *RijndaelCrypt(kPass, kIv).Encrypt(plain);
  EXPECT_EQ(RijndaelCrypt(kPass, kIv).Decrypt(cipher + "\n"), plain);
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

// Whole groups take a fast way and groups broken by white space or padding a careful one;
// both must keep the same rule.
TEST(Base64Test, DecodesTheSameWhereverGroupsAreBroken) {
  struct Case {
    const char* text;
    std::optional<std::string> bytes;
  };
  const Case cases[] = {
      {"YWJjZGVm", "abcdef"},         {"YWJj\nZGVm\n", "abcdef"},
      {"Y WJjZG\tVm", "abcdef"},      {"YWJjZGU=", "abcde"},
      {"YWJjZGU =\r\n", "abcde"},     {"YWJjZA==", "abcd"},
      {"YWJjZA=\n=", "abcd"},         {"\n\n\n\n", ""},
      {"YWJjZGVm!", std::nullopt},  // noise after whole groups
      {"YW!jZGVm", std::nullopt},   // noise inside a group
      {"YWJjZGV", std::nullopt},    // a group cut short
      {"YWJjZ===", std::nullopt},   // three padding characters
      {"YWJj=ZGVm", std::nullopt},  // padding before the end
      {"YWJjZA==YWJj", std::nullopt}, {"YWJjZA===", std::nullopt},
      {"YWJj====", std::nullopt},     {"YWJjZGVm=", std::nullopt},  // padding after a whole group
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Base64Decode(c.text), c.bytes) << c.text;
  }
  // A zero byte is noise too.
  EXPECT_FALSE(Base64Decode(std::string_view("YWJj\0ZGVm", 9)).has_value());
}

TEST(Base64Test, RoundTripsEveryLengthAndByte) {
  std::string bytes;
  for (int n = 0; n < 300; ++n) {
    bytes.push_back(static_cast<char>(n * 37 + 11));
    std::string text = Base64Encode(bytes);
    EXPECT_EQ(Base64Decode(text), bytes) << n;
    // A line feed every 76 characters, as other encoders write.
    for (std::size_t at = 76; at < text.size(); at += 77) text.insert(at, "\n");
    EXPECT_EQ(Base64Decode(text + "\n"), bytes) << n;
  }
}

}  // namespace
}  // namespace dobon::app
