/*
 * Fills the built-in sprite registry, then looks up a table of names through LoadedSprites, the
 * same lookup the drawing code uses for its digit pictures. A row passes when the name gives a
 * sprite that has a picture of exactly the listed width and height. The registry is shared static
 * state, so the test clears it before and after its work.
 */
#include "game_view/builtin_pictures.h"

#include <gtest/gtest.h>

#include "engine/builtin_resources.h"
#include "engine/loaded_sprites.h"

namespace dobon::game_view {
namespace {

// Every picture a screen asks for by name answers with one of ours, of a size that reads where
// the screens draw it; the last pictures of each numbered family are there too.
TEST(BuiltinPicturesTest, EveryNamedPictureIsDrawnAtAReadableSize) {
  // Clearing first means the lookups below answer from what RegisterBuiltinPictures adds, not from
  // sprites an earlier test registered.
  engine::BuiltinResources::Clear();
  RegisterBuiltinPictures();
  const struct {
    const char* name;
    int width, height;
  } cases[] = {
      {"icon_coin", 64, 64},
      {"icon_coin_01", 64, 64},
      {"icon_coin_03", 64, 64},
      {"icon_azurite_01", 64, 64},
      {"icon_azurite_03", 64, 64},
      {"icon_heart_01", 64, 64},
      {"icon_heart_full", 64, 64},
      {"icon_diamond_01", 64, 64},
      {"icon_gacha_01", 64, 64},
      {"icon_gacha_ticket", 64, 40},
      {"icon_syougou_01", 64, 64},
      {"icon_oshimenPt", 64, 64},
      {"icon_tokubetuKen", 64, 64},
      {"icon_pt_02", 64, 64},
      {"icon_cyalume_12", 96, 96},
      {"icon_cticket_1_01", 64, 64},
      {"icon_gticket_9_03", 64, 64},
      {"icon_cticket_3_01_off", 64, 64},
      {"icon_shinmitudo_01", 64, 64},
      {"icon_shinmitudo_09", 64, 64},
      {"icon_exchange_0000", 64, 64},
      {"icon_exchange_0004", 64, 64},
      {"rank_icon_01", 72, 72},
      {"rank_icon_03", 72, 72},
      {"result/icon_agari", 80, 40},
      {"result/icon_dobon_return", 80, 40},
      {"result/icon_burst", 80, 40},
      {"result/btn_next", 260, 100},
      {"result_gp/class_0", 128, 128},
      {"result_gp/class_6", 128, 128},
      {"result_gp/class_tx_0", 64, 64},
      {"result_gp/class_tx_6", 64, 64},
      {"result_gp/class_ef_0", 128, 128},
      {"result_gp/class_ef_2", 128, 128},
      {"ingame/suit_spade", 64, 64},
      {"ingame/suit_dia", 64, 64},
      {"ingame/team_1", 300, 80},
      {"ingame/team_5", 300, 80},
      {"ingame/emblem_team_1", 100, 100},
      {"ingame/emblem_team_5", 100, 100},
      {"ItemSelect/btn_play_single", 260, 100},
      {"ItemSelect/btn_play_gbt", 260, 100},
      {"splash/logo_game", 320, 568},
  };
  for (const auto& c : cases) {
    const engine::AssetPtr sprite = engine::LoadedSprites::Find(c.name);
    // Both pointers must be asserted before the size checks, which dereference them; a failed
    // ASSERT leaves the test at once, while a failed EXPECT goes on, so one run can report several
    // wrong sizes.
    ASSERT_NE(sprite, nullptr) << c.name;
    ASSERT_NE(sprite->Picture(), nullptr) << c.name;
    EXPECT_EQ(sprite->Picture()->width, c.width) << c.name;
    EXPECT_EQ(sprite->Picture()->height, c.height) << c.name;
  }
  // The registry outlives this test, so it is emptied again for whichever test runs next in the
  // same process.
  engine::BuiltinResources::Clear();
}

}  // namespace
}  // namespace dobon::game_view
