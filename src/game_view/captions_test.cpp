#include "game_view/captions.h"

#include <gtest/gtest.h>

#include "testing/engine_fixture.h"

namespace dobon::game_view {
namespace {

class CaptionsTest : public testing::EngineFixture {};

// Words come by name (any letter case), by the holder where one name means several things,
// and by the sprite shown, whose words go before its object's name's; nothing is an object's
// own name.
TEST_F(CaptionsTest, WordsByNameHolderAndSprite) {
  engine::GameObject* row = engine.CreateObject("GachaItem");
  engine::GameObject* single = engine.CreateObject("single_Coin", row);
  engine::GameObject* multi = engine.CreateObject("multi", row);
  engine::GameObject* footer = engine.CreateObject("Common_footer");
  const struct {
    engine::GameObject* parent;
    const char* name;
    const char* sprite;
    const char* words;
  } cases[] = {
      {nullptr, "btnGameStart", "", "ゲームスタート"},
      {nullptr, "BTNCLOSE", "", "閉じる"},
      {single, "btn", "", "1回引く"},
      {multi, "btn", "", "10連で引く"},
      {nullptr, "btn", "", ""},
      {footer, "btnExchange", "footer_exchange_home", "交換所"},
      {nullptr, "btnExchange", "", "交換する"},
      {nullptr, "imgTitle", "header_title_gacha", "ガチャ"},
      {nullptr, "FxWild_Club", "", "ワイルド ♣"},
      {nullptr, "btnPlay", "ItemSelect/btn_play_multi", "ゲームスタート"},
      {nullptr, "btnPlay", "", "再生"},
      {nullptr, "RankIcon", "rank_icon_02", "2"},
      {nullptr, "ButtonOk", "result/btn_next", "次へ"},
      {nullptr, "Letter", "result_gp/class_tx_6", "S"},
      {nullptr, "Letter", "result_gp/class_tx_0", "A"},
      {nullptr, "FxWild_Moon", "", ""},
      {nullptr, "ButtonSomethingNew", "ButtonSomethingNew", ""},
  };
  for (const auto& c : cases) {
    engine::GameObject* object = engine.CreateObject(c.name, c.parent);
    EXPECT_EQ(Caption(*object, c.sprite), c.words) << c.name;
  }
}

}  // namespace
}  // namespace dobon::game_view
