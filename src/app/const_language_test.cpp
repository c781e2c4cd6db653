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

  EXPECT_EQ(ConstLanguage::titleError,
            "エラーが発生しました。\n下記エラーコードをそえて\nお問い合わせください。\n\n"
            "エラーコード：{0}");
  EXPECT_EQ(ConstLanguage::downloadProgress, "ダウンロード中... {0:D}%");
  EXPECT_EQ(ConstLanguage::Guide99, "<color=#ff0000ff>あと1枚でバーストしちまうぞ</color>");
  EXPECT_EQ(ConstLanguage::supportPurchaseDate, "購入日時：    年 月  日 時  分");
  EXPECT_EQ(ConstLanguage::supportNecessary, "必要");
  EXPECT_EQ(ConstLanguage::supportUnnecessary, "不要");
  EXPECT_EQ(ConstLanguage::Guide55A, "ここはパスっと！");
  EXPECT_EQ(ConstLanguage::Guide55B, "パス！");
}

TEST(ConstLanguageTest, SharedAndEmptyTexts) {
  EXPECT_TRUE(ConstLanguage::Guide53.empty());
  EXPECT_EQ(ConstLanguage::remainingMinute, ConstLanguage::Result_gp_RemainTime);
  EXPECT_EQ(ConstLanguage::supportGoodsGetOverAzurite, ConstLanguage::iconGetOverEmerald);
}

TEST(ConstLanguageTest, FindByName) {
  // Every entry any screen names, the support form's six included.
  EXPECT_EQ(ConstLanguage::Count(), 205u);
  EXPECT_EQ(ConstLanguage::Find("netTimtOutError"), ConstLanguage::netTimtOutError);
  EXPECT_EQ(ConstLanguage::Find("supoortReceiptInformation"), "領収書情報：");
  EXPECT_EQ(ConstLanguage::Find("Guide53"), std::string_view());
  EXPECT_FALSE(ConstLanguage::Find("guide53").has_value());
  EXPECT_FALSE(ConstLanguage::Find("").has_value());
}

}  // namespace
}  // namespace dobon::app
