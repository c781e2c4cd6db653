#include "app/const_language.h"

#include <gtest/gtest.h>

#include <string>

namespace dobon::app {
namespace {

std::string HexOf(std::string_view text) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : text) {
    out.push_back(kDigits[c >> 4]);
    out.push_back(kDigits[c & 0x0f]);
  }
  return out;
}

TEST(ConstLanguageTest, TextsAreByteExact) {
  // Full-width and wave-dash look-alikes, kept spaces and line feeds must survive as written.
  struct Case {
    std::string_view text;
    std::string_view hex;
  } cases[] = {
      {ConstLanguage::newLine, "0a"},
      // "※以下は削除しないで下さい " ends with an ASCII space.
      {ConstLanguage::mailCaution.substr(ConstLanguage::mailCaution.size() - 1), "20"},
      // "アプリバージョン   ：": three ASCII spaces, then a full-width colon.
      {ConstLanguage::mailAppVersion.substr(ConstLanguage::mailAppVersion.size() - 6),
       "202020efbc9a"},
      // "ん〜、残念！" uses the wave dash U+301C, "もうダメだ～！" the full-width tilde U+FF5E.
      {ConstLanguage::Guide76, "e38293e3809ce38081e6ae8be5bfb5efbc81"},
      {ConstLanguage::Guide69.substr(15, 3), "efbd9e"},
      {ConstLanguage::Result2_Unit_Multiplier, "20e5808d"},
  };
  for (const Case& c : cases) EXPECT_EQ(HexOf(c.text), c.hex) << c.text;

  // The screens fill these placeholders in; a text without its placeholder would show raw.
  EXPECT_NE(ConstLanguage::titleError.find("{0}"), std::string_view::npos);
  EXPECT_NE(ConstLanguage::downloadProgress.find("{0:D}"), std::string_view::npos);
}

TEST(ConstLanguageTest, SharedAndEmptyTexts) {
  EXPECT_TRUE(ConstLanguage::Guide53.empty());
  EXPECT_EQ(ConstLanguage::remainingMinute, ConstLanguage::Result_gp_RemainTime);
  EXPECT_EQ(ConstLanguage::supportGoodsGetOverAzurite, ConstLanguage::iconGetOverEmerald);
}

TEST(ConstLanguageTest, FindByName) {
  // Every entry any screen names, the support form's six and the start-up's four warnings
  // included.
  EXPECT_EQ(ConstLanguage::Count(), 209u);
  EXPECT_EQ(ConstLanguage::Find("netTimtOutError"), ConstLanguage::netTimtOutError);
  EXPECT_EQ(ConstLanguage::Find("supoortReceiptInformation"), "領収書情報：");
  EXPECT_EQ(ConstLanguage::Find("Guide53"), std::string_view());
  EXPECT_FALSE(ConstLanguage::Find("guide53").has_value());
  EXPECT_FALSE(ConstLanguage::Find("").has_value());
}

}  // namespace
}  // namespace dobon::app
