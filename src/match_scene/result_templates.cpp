/*
 * Builds in code the screens that follow a match. A builder takes a bare root object, adds images,
 * texts, numbers and buttons at fixed sizes and offsets, and stores pointers to them in the fields
 * of the screen's component. It leaves the amounts, and the choice of which marks to show, to that
 * component, whose methods the buttons call. RegisterResultTemplates ties the builders to template
 * names and has to run before one of those names is asked for. The blocks of the second screen and
 * the grand-prix reward rows have names of their own, because their screens are built without
 * them.
 */
#include "match_scene/result_templates.h"

#include <string>

#include "app/const_language.h"
#include "cards/card_deck_result.h"
#include "cards/card_evolution.h"
#include "content/audio_clip_source.h"
#include "engine/button.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/linear_layout_group.h"
#include "engine/rect_transform.h"
#include "engine/scroll_rect.h"
#include "engine/template_registry.h"
#include "engine/text.h"
#include "match_scene/result1.h"
#include "match_scene/result2.h"
#include "match_scene/result_gp.h"
#include "ui/common_card.h"
#include "ui/image_number.h"
#include "ui/template_parts.h"

namespace dobon::match_scene {
namespace {

using engine::GameObject;
using engine::Vec2;
using ui::template_parts::AddText;
using ui::template_parts::Child;
using ui::template_parts::TapButton;

// A mark starts switched off, so several marks may share one place and the screen turns on the one
// that applies. It is no raycast target, so it does not catch a tap meant for a control. Whatever
// is built under a mark is hidden and shown together with it.
GameObject& Mark(GameObject& parent, std::string name, Vec2 size, Vec2 at) {
  GameObject& mark = Child(parent, std::move(name), size, at);
  mark.AddComponent<engine::Image>()->SetRaycastTarget(false);
  mark.SetActive(false);
  return mark;
}

// The word that says what a line of the earnings is.
void LineLabel(GameObject& line, std::string words) {
  engine::Text* label = AddText(line, "Label", {140, 40}, {-230, 0});
  label->SetText(std::move(words));
  label->SetFontSize(24);
  label->SetAlignment(engine::TextAnchor::kMiddleLeft);
}

// Returns the component rather than its object, since the callers store it in order to set the
// figure later. No value is set here.
ui::ImageNumber* Number(GameObject& parent, std::string name, Vec2 size, Vec2 at) {
  return Child(parent, std::move(name), size, at).AddComponent<ui::ImageNumber>();
}

// A gauge's fill over its track, so that the part still to fill shows too.
engine::Image* GaugeFill(GameObject& parent, Vec2 size, Vec2 at) {
  // The track is made before the fill because the fill has to lie over it. Both get the same size
  // and place, so a full gauge covers the track completely.
  auto* track = Child(parent, "Track", size, at).AddComponent<engine::Image>();
  track->SetColor({0.2f, 0.22f, 0.3f, 1});
  track->SetRaycastTarget(false);
  auto* fill = Child(parent, "Fill", size, at).AddComponent<engine::Image>();
  fill->SetColor({0.95f, 0.75f, 0.25f, 1});
  fill->SetRaycastTarget(false);
  // The caller gets the fill alone, as the track does not change once it is built.
  return fill;
}

// Fills in one player's row, 600 wide and measured from its centre. From left to right the ranking
// icon covers -290 to -210, the face -205 to -135, the texts -120 to 100, the card 155 to 205 and
// the friend button 225 to 295. The gaps are as small as 5, so widening one part means moving its
// neighbours.
bool BuildResult1Member(GameObject& row, Result1_member& m) {
  m.panel = row.AddComponent<engine::Image>();
  m.panel->SetRaycastTarget(false);
  m.icon_ranking = Mark(row, "IconRanking", {80, 40}, {-250, 20}).GetComponent<engine::Image>();
  // Name, title and score right of the face, clear of it.
  m.text_name = AddText(row, "Name", {220, 30}, {-10, 25});
  m.text_name->SetAlignment(engine::TextAnchor::kMiddleLeft);
  m.icon_face = Child(row, "Face", {70, 70}, {-170, 0}).AddComponent<engine::Image>();
  m.icon_face->SetRaycastTarget(false);
  // The card component and its picture sit on two objects: the component on the outer one, the
  // image on a child of the same size that the component reaches through imgCard. The size class
  // is set here to match the small 50 by 70 box.
  GameObject& cardObject = Child(row, "Card", {50, 70}, {180, 0});
  auto* card = cardObject.AddComponent<ui::Common_Card>();
  card->cardSize = ui::Common_Card_Base::CARDSIZE::card_small;
  card->imgCard = Child(cardObject, "imgCard", {50, 70}).AddComponent<engine::Image>();
  card->imgCard.Get()->SetRaycastTarget(false);
  m.instance_card = card;
  m.node_syogo = &Child(row, "Syogo", {220, 24}, {-10, -5});
  // The title line starts hidden and is built without a text of its own; it is a bare object for
  // the member component to fill.
  m.node_syogo->SetActive(false);
  m.text_score = AddText(row, "Score", {220, 30}, {-10, -30});
  m.text_score->SetAlignment(engine::TextAnchor::kMiddleLeft);
  // The three friend states lie on the same spot. The button is the one that starts visible; the
  // disabled and in-progress pictures are marks and start hidden, so a change of state has to hide
  // one as it shows another. The button keeps a pointer to the member, which lives on the same
  // row.
  m.btn_friend_enable = TapButton(row, "FriendEnable", {70, 50}, {260, 0}, &m,
                                  [](Result1_member& self) { self.OnButtonFriend(); });
  m.btn_friend_disable = &Mark(row, "FriendDisable", {70, 50}, {260, 0});
  m.btn_friend_proc = &Mark(row, "FriendProc", {70, 50}, {260, 0});
  return true;
}

// A result screen hides the match table and its controls under it.
void CoveringRoot(GameObject& root) {
  // This has to come first: the next line colours the Image that the root must have by the time
  // ScreenRoot returns. The alpha of 1 in that colour is what hides the table.
  ui::template_parts::ScreenRoot(root);
  root.GetComponent<engine::Image>()->SetColor({0.09f, 0.1f, 0.16f, 1.0f});
}

bool BuildResult1(GameObject& root) {
  CoveringRoot(root);
  auto* screen = root.AddComponent<Result1>();
  screen->se_kansei = content::BuiltinSound("se_kansei");
  screen->se_panel = content::BuiltinSound("se_panel");
  for (int i = 0; i < 4; ++i) {
    // The rows stand at y 380, 270, 160 and 50. At 100 high they leave gaps of 10, and the lowest
    // ends at 0, above the separator at -60. Their x is Result1's own constant, so a change there
    // moves the rows built here as well.
    GameObject& row = Child(root, "Member" + std::to_string(i), {600, 100},
                            {Result1::kRowStartX, 380.0f - 110.0f * static_cast<float>(i)});
    auto* member = row.AddComponent<Result1_member>();
    BuildResult1Member(row, *member);
    // The index in members is the row's place from the top, so members[0] is the highest row.
    screen->members[static_cast<std::size_t>(i)] = member;
  }
  screen->obj_separator = &Child(root, "Separator", {600, 4}, {0, -60});
  screen->obj_separator->AddComponent<engine::Image>()->SetRaycastTarget(false);

  // What the local player earned: one line each, its word at the left, its bonus marks in
  // the middle, the amount at the right.
  GameObject& exp = Child(root, "GetExp", {600, 60}, {0, -110});
  screen->obj_get_exp = &exp;
  LineLabel(exp, "Exp");
  // The list holds the number first and its shadow second, the shadow 2 to the right and 2 down.
  // Both have to be given the same figure, which one pass over the list does.
  screen->number_get_exp.push_back(Number(exp, "Number", {200, 40}, {180, 0}));
  screen->number_get_exp.push_back(Number(exp, "NumberShadow", {200, 40}, {182, -2}));
  // The marks stand in slots 50 apart and 50 wide, starting at -130, so neighbours touch without
  // overlapping. They fit between the label, which ends at -160, and the number, which starts at
  // 80.
  screen->icon_result_exp_goldpass = &Mark(exp, "IconGoldPass", {50, 40}, {-130, 0});
  screen->icon_result_exp_bonustime = &Mark(exp, "IconBonusTime", {50, 40}, {-80, 0});
  // The x2 and x3 hearts share the slot at -30, so at most one of them should be on at a time.
  screen->icon_result_exp_heart_x2 = &Mark(exp, "IconHeartX2", {50, 40}, {-30, 0});
  screen->icon_result_exp_heart_x3 = &Mark(exp, "IconHeartX3", {50, 40}, {-30, 0});

  GameObject& coin = Child(root, "GetCoin", {600, 60}, {0, -180});
  screen->obj_get_coin = &coin;
  // The label takes a std::string, hence the explicit conversion of the language constant.
  LineLabel(coin, std::string(app::ConstLanguage::Result2_Unit_Coin));
  screen->number_get_coin.push_back(Number(coin, "Number", {200, 40}, {180, 0}));
  screen->number_get_coin.push_back(Number(coin, "NumberShadow", {200, 40}, {182, -2}));
  screen->icon_result_coin_honnin = &Mark(coin, "IconHonnin", {50, 40}, {-130, 0});
  screen->icon_result_coin_friend = &Mark(coin, "IconFriend", {50, 40}, {-80, 0});
  screen->icon_result_coin_heart_x2 = &Mark(coin, "IconHeartX2", {50, 40}, {-30, 0});
  screen->icon_result_coin_heart_x3 = &Mark(coin, "IconHeartX3", {50, 40}, {-30, 0});
  // The three multipliers share the slot at 20, the last before the number. It ends at 45, so a
  // further slot of 50 would run into the number at 80.
  screen->icon_result_coin_x2 = &Mark(coin, "IconX2", {50, 40}, {20, 0});
  screen->icon_result_coin_x3 = &Mark(coin, "IconX3", {50, 40}, {20, 0});
  screen->icon_result_coin_x10 = &Mark(coin, "IconX10", {50, 40}, {20, 0});

  GameObject& item = Child(root, "GetItem", {600, 60}, {0, -240});
  screen->obj_get_item = &item;
  // The item line has no label and no amount. Its hearts keep the slot they have in the lines
  // above, so the marks stay in one column.
  screen->icon_result_item_heart_x2 = &Mark(item, "IconHeartX2", {50, 40}, {-30, 0});
  screen->icon_result_item_heart_x3 = &Mark(item, "IconHeartX3", {50, 40}, {-30, 0});

  // The rank, then its bar on a track with the value and the maximum under it.
  GameObject& bar = Child(root, "RankBar", {600, 80}, {0, -300});
  LineLabel(bar, "ランク");
  screen->number_rank = Number(bar, "Rank", {80, 40}, {-130, 0});
  // The bar runs from -60 to 270, clear of the rank number, which ends at -90. The text below has
  // the same width and centre, so its right-aligned figures end where the bar ends.
  screen->image_exp_bar = GaugeFill(bar, {330, 20}, {105, 10});
  screen->text_exp_bar = AddText(bar, "Text", {330, 24}, {105, -20});
  screen->text_exp_bar->SetAlignment(engine::TextAnchor::kMiddleRight);
  screen->fx_rankup = &Mark(bar, "FxRankUp", {200, 80}, {-200, 30});

  screen->btn_next = TapButton(root, "ButtonNext", {200, 70}, {0, -420}, screen,
                               [](Result1& self) { self.OnNext(); });
  // The button is hidden through its owner object, since TapButton returns the component. Until
  // Result1 switches it on, the player cannot call OnNext with it.
  screen->btn_next->Owner().SetActive(false);
  return true;
}

// ---------------------------------------------------------------- the second screen

bool BuildCarddeckBlock(GameObject& root) {
  engine::RectTransform::Of(root)->SetCentered({600, 520});
  // The root stays off while its component is added and its fields are filled, and goes on as the
  // last step. Nothing that runs on activation can then meet a block with empty pointers, so new
  // fields belong before the final SetActive(true).
  root.SetActive(false);
  auto* block = root.AddComponent<Result2_Element_Carddeck>();
  // The cards' experience: its word at the left, its bonus captions between.
  engine::Text* label = AddText(root, "Label", {200, 40}, {-200, 220});
  label->SetText("カード Exp");
  label->SetFontSize(24);
  label->SetAlignment(engine::TextAnchor::kMiddleLeft);
  block->number_get_pt = Number(root, "NumberGetPt", {200, 40}, {180, 220});
  // These seven captions lie on one spot between the label and the number, and all start hidden.
  // When several bonuses apply they have to be shown in turn, since two at once would overlap.
  block->tx_bonustime = &Mark(root, "TxBonusTime", {120, 30}, {-10, 220});
  block->tx_ikusei1 = &Mark(root, "TxIkusei1", {120, 30}, {-10, 220});
  block->tx_ikusei2 = &Mark(root, "TxIkusei2", {120, 30}, {-10, 220});
  block->tx_ikusei3 = &Mark(root, "TxIkusei3", {120, 30}, {-10, 220});
  block->tx_honnin = &Mark(root, "TxHonnin", {120, 30}, {-10, 220});
  block->tx_rankbonus = &Mark(root, "TxRankBonus", {120, 30}, {-10, 220});
  block->tx_campaign = &Mark(root, "TxCampaign", {120, 30}, {-10, 220});
  GameObject& deck = Child(root, "CardDeckResult", {600, 180}, {0, 60});
  auto* view = deck.AddComponent<cards::CardDeckResult>();
  // The slots are centred at -240, -120, 0, 120 and 240. At 110 wide they reach 295 on either
  // side, just inside the deck's half width of 300. They are empty objects that the deck view
  // addresses by index, left to right.
  for (int i = 0; i < 5; ++i) {
    view->goDeckItemUINode[static_cast<std::size_t>(i)] =
        &Child(deck, "Slot" + std::to_string(i), {110, 160}, {-240.0f + 120.0f * i, 0});
  }
  block->cardDeckResult = view;
  // Both intimacy lines start visible, unlike the marks inside the bonus line. A result without
  // such a bonus therefore needs the whole line switched off by the block.
  GameObject& normal = Child(root, "IntimacyNormal", {600, 40}, {0, -90});
  block->intimacyNormal = &normal;
  block->intimacyNormal_Desc = AddText(normal, "Desc", {360, 30}, {-100, 0});
  block->intimacyNormal_Point = AddText(normal, "Point", {160, 30}, {200, 0});
  GameObject& bonus = Child(root, "IntimacyBonus", {600, 40}, {0, -140});
  block->intimacyBonus = &bonus;
  block->intimacyBonus_Honnin = &Mark(bonus, "Honnin", {50, 30}, {-200, 0});
  block->intimacyBonus_Birthday = &Mark(bonus, "Birthday", {50, 30}, {-140, 0});
  block->intimacyBonus_Campaign = &Mark(bonus, "Campaign", {50, 30}, {-80, 0});
  block->intimacyBonus_Point = AddText(bonus, "Point", {160, 30}, {200, 0});
  block->btn_detail = TapButton(root, "ButtonDetail", {120, 50}, {220, -200}, block,
                                [](Result2_Element_Carddeck& self) { self.OnDetail(); });
  root.SetActive(true);
  return true;
}

// Builds one line of club earnings and returns the pointers to its parts by value; the objects
// themselves hang under the parent. The three club lines come from here, so a change of layout
// reaches them all.
Result2_Element_Club::Line ClubLine(GameObject& parent, const std::string& name, float y) {
  GameObject& line = Child(parent, name, {600, 40}, {0, y});
  Result2_Element_Club::Line out;
  out.value = AddText(line, "Value", {160, 30}, {200, 0});
  // Red and gold share one place, as do the two hearts, so one of each pair is meant to show. The
  // numbers are children of their marks and need no switching of their own.
  out.gbt_red = &Mark(line, "GbtRed", {60, 30}, {-200, 0});
  out.gbt_red_num = Number(*out.gbt_red, "Number", {40, 24}, {});
  out.gbt_gold = &Mark(line, "GbtGold", {60, 30}, {-200, 0});
  out.gbt_gold_num = Number(*out.gbt_gold, "Number", {40, 24}, {});
  out.heart_x2 = &Mark(line, "HeartX2", {50, 30}, {-130, 0});
  out.heart_x3 = &Mark(line, "HeartX3", {50, 30}, {-130, 0});
  out.ichioshi = &Mark(line, "Ichioshi", {50, 30}, {-70, 0});
  return out;
}

bool BuildClubBlock(GameObject& root) {
  engine::RectTransform::Of(root)->SetCentered({600, 220});
  root.SetActive(false);
  auto* block = root.AddComponent<Result2_Element_Club>();
  block->text_name = AddText(root, "Name", {400, 30}, {0, 80});
  // The lines stand 50 apart and are 40 high, so the gaps are 10. The lowest ends at -90, within
  // the block's half height of 110.
  block->getClubExp = ClubLine(root, "ClubExp", 30);
  block->getClubMile = ClubLine(root, "ClubMile", -20);
  block->getContributionPt = ClubLine(root, "ContributionPt", -70);
  root.SetActive(true);
  return true;
}

bool BuildOshimenBlock(GameObject& root) {
  constexpr int kRows = 3;
  // The height follows kRows, 360 for three rows, but the first row's offset of 120 below is
  // written for three. Four rows would need it at 180 to stay centred.
  engine::RectTransform::Of(root)->SetCentered({600, 120.0f * kRows});
  root.SetActive(false);
  auto* block = root.AddComponent<Result2_Element_Oshimen>();
  for (int k = 0; k < kRows; ++k) {
    GameObject& row = Child(root, "Item" + std::to_string(k), {600, 110},
                            {0, 120.0f - 120.0f * static_cast<float>(k)});
    auto* item = row.AddComponent<Result2_Element_OshimenItem>();
    item->text_event_title = AddText(row, "Title", {400, 30}, {-80, 35});
    item->text_getpt_value = AddText(row, "GetPt", {160, 30}, {-160, 0});
    item->text_totalpt_value = AddText(row, "TotalPt", {160, 30}, {40, 0});
    item->text_ranking_value = AddText(row, "Ranking", {160, 30}, {200, 0});
    item->fx_rankup = &Mark(row, "FxRankUp", {120, 40}, {200, 35});
    // The number and its shadow are children of the effect, so switching the effect on or off
    // takes both along. Both need the same figure.
    item->fx_rankup_num = Number(*item->fx_rankup, "Number", {80, 30}, {});
    item->fx_rankup_num_sdw = Number(*item->fx_rankup, "NumberShadow", {80, 30}, {2, -2});
    item->gbt_red = &Mark(row, "GbtRed", {60, 30}, {-250, -35});
    item->gbt_red_num = Number(*item->gbt_red, "Number", {40, 24}, {});
    item->gbt_gold = &Mark(row, "GbtGold", {60, 30}, {-250, -35});
    item->gbt_gold_num = Number(*item->gbt_gold, "Number", {40, 24}, {});
    item->icon_bonus_heart_x2 = &Mark(row, "HeartX2", {50, 30}, {-180, -35});
    item->icon_bonus_heart_x3 = &Mark(row, "HeartX3", {50, 30}, {-180, -35});
    item->icon_bonus_ichioshi = &Mark(row, "Ichioshi", {50, 30}, {-120, -35});
    // Each row is switched off by itself, so turning the root on at the end leaves the rows
    // hidden. The component turns on as many as it has events for, counting from the top, which is
    // the order of mid_list.
    row.SetActive(false);
    block->mid_list.push_back(item);
  }
  root.SetActive(true);
  return true;
}

bool BuildResult2(GameObject& root) {
  CoveringRoot(root);
  auto* screen = root.AddComponent<Result2>();
  screen->se_panel_in = content::BuiltinSound("se_panel_in");
  // The blocks stack from the top as they appear; the list grows with them.
  GameObject& content =
      ui::template_parts::VerticalScroll(root, "ScrollView", {640, 860}, {0, 60}, "Content");
  // The layout group places the blocks, so a block's own size decides where the next one goes. The
  // card block of 520 and the club block of 220 take 780 with spacing and padding and fit the 860
  // of the view; three event rows add 380, and the list has to scroll.
  auto* stack = content.AddComponent<engine::VerticalLayoutGroup>();
  stack->SetChildAlignment(engine::TextAnchor::kUpperCenter);
  stack->SetSpacing(20);
  stack->SetPadding({.top = 20, .bottom = 20});
  // VerticalScroll hands back the content object, and its direct parent carries the ScrollRect. An
  // extra object put between the two would break this lookup.
  screen->scroll_view = content.Parent()->GetComponent<engine::ScrollRect>();
  screen->content = &content;
  screen->btn_ok =
      TapButton(root, "ButtonOk", {200, 70}, {0, -450}, screen, [](Result2& self) { self.OnOK(); });
  // Hidden at first, like the button of the first screen. It lies below the scroll area, which
  // ends at -370, so long lists do not run under it.
  screen->btn_ok->Owner().SetActive(false);
  return true;
}

// The breakdown of the card experience. It takes the plain screen root and not the covering one,
// so the opaque background colour of the result screens is not set here.
bool BuildResult2Detail(GameObject& root) {
  ui::template_parts::ScreenRoot(root);
  root.SetActive(false);
  auto* detail = root.AddComponent<Result2_Detail>();
  int row = 0;
  // The order of this list is the order on screen, from y 150 down to -100 in steps of 50. A
  // seventh row would stand at -150 and run into the close button, whose top edge is at -165.
  for (Result2_Detail::Row* r :
       {&detail->kihon, &detail->ikusei_ticket, &detail->bonus_honnin, &detail->bonus_time,
        &detail->bonus_rank, &detail->bonus_campaign}) {
    const float y = 150.0f - 50.0f * static_cast<float>(row);
    r->title = AddText(root, "Title" + std::to_string(row), {300, 36}, {-120, y});
    r->value = AddText(root, "Value" + std::to_string(row), {200, 36}, {160, y});
    ++row;
  }
  // The returned button is not kept, because this one is usable from the start and is not switched
  // later.
  TapButton(root, "ButtonClose", {200, 70}, {0, -200}, detail,
            [](Result2_Detail& self) { self.OnClose(); });
  root.SetActive(true);
  return true;
}

bool BuildResultItemGet(GameObject& root) {
  ui::template_parts::WindowRoot(root);
  auto* window = root.AddComponent<ResultItemGet>();
  window->se_get = content::BuiltinSound("se_get");
  // Icon and text are built empty; the window has to be told the item before they show anything
  // useful.
  window->icon_item = Child(root, "Icon", {120, 120}, {0, 80}).AddComponent<engine::Image>();
  window->icon_item->SetRaycastTarget(false);
  window->text_body = AddText(root, "Body", {500, 80}, {0, -40});
  TapButton(root, "ButtonOk", {200, 70}, {0, -160}, window,
            [](ResultItemGet& self) { self.OnOk(); });
  return true;
}

// ---------------------------------------------------------------- the grand-prix screen

bool BuildGpReward(GameObject& root) {
  // The row's own width matters to the reward area, which sets rows side by side: three of 140
  // with gaps of 10 take 440 of its 500, while four would need 590.
  engine::RectTransform::Of(root)->SetCentered({140, 60});
  auto* row = root.AddComponent<Result_gp_reward>();
  // The row tells the amount only, so its picture is the one of a reward of any kind.
  row->icon_item = Child(root, "Icon", {50, 50}, {-40, 0}).AddComponent<engine::Image>();
  row->icon_item->SetSprite("iconItem/icon_mystery_01");
  row->icon_item->SetRaycastTarget(false);
  row->text_ammount = AddText(root, "Amount", {80, 30}, {30, 0});
  row->text_ammount->SetFontSize(22);
  row->text_ammount->SetAlignment(engine::TextAnchor::kMiddleLeft);
  row->fx_complete = &Mark(root, "FxComplete", {140, 60}, {});
  return true;
}

// One line of the grand-prix figures: its word at the left, the figure right-aligned after
// it, and room at the right for what goes with the figure (time left, a rise effect).
constexpr float kGpFigureX = 50.0f, kGpBesideX = 235.0f;

// Builds a label and its figure at height y and returns the figure alone, as the words stay fixed.
// The figure's box runs from -30 to 130 and is right-aligned, so longer numbers grow to the left
// and the place beside it, from 165 on, stays free.
engine::Text* GpFigure(GameObject& root, const std::string& name, std::string words, float y) {
  engine::Text* label = AddText(root, name + "Label", {260, 36}, {-150, y});
  label->SetText(std::move(words));
  label->SetFontSize(22);
  label->SetAlignment(engine::TextAnchor::kMiddleLeft);
  engine::Text* figure = AddText(root, name, {160, 36}, {kGpFigureX, y});
  figure->SetFontSize(24);
  figure->SetAlignment(engine::TextAnchor::kMiddleRight);
  return figure;
}

engine::Text* CenteredLine(GameObject& root, std::string name, float y, int fontSize) {
  engine::Text* text = AddText(root, std::move(name), {580, 40}, {0, y});
  text->SetFontSize(fontSize);
  text->SetAlignment(engine::TextAnchor::kMiddleCenter);
  return text;
}

bool BuildResultGp(GameObject& root) {
  CoveringRoot(root);
  auto* screen = root.AddComponent<Result_gp>();
  screen->se_classup = content::BuiltinSound("se_classup");
  screen->eventTitle = CenteredLine(root, "EventTitle", 490, 30);
  screen->textTotalGpTokkou = GpFigure(root, "TotalGpTokkou", "グランプリ特効", 430);

  // The class: its badge at the left, its experience gauge beside it, the buttons under both.
  GameObject& badge = Child(root, "ClassBadge", {160, 160}, {-190, 310});
  // The class-up component sits on the badge itself, next to the Image it controls. Effect, letter
  // and letter effect are children with no offset, so they stay centred on the badge wherever it
  // is moved.
  auto* classup = badge.AddComponent<Result_gp_classup>();
  classup->icon_class = badge.AddComponent<engine::Image>();
  classup->icon_class->SetRaycastTarget(false);
  classup->icon_class_ef = Child(badge, "Effect", {160, 160}).AddComponent<engine::Image>();
  classup->icon_class_tx = Child(badge, "Letter", {80, 80}).AddComponent<engine::Image>();
  classup->icon_class_tx_ef = Child(badge, "LetterEffect", {80, 80}).AddComponent<engine::Image>();
  // Fills the sprite names by class index, so index 2 gives "result_gp/class_2" and
  // "result_gp/class_tx_2". One bound serves both arrays, so sprite_class_tx must be at least as
  // long as sprite_class; the effect names have a loop with a bound of their own.
  for (std::size_t i = 0; i < classup->sprite_class.size(); ++i) {
    classup->sprite_class[i] = "result_gp/class_" + std::to_string(i);
    classup->sprite_class_tx[i] = "result_gp/class_tx_" + std::to_string(i);
  }
  for (std::size_t i = 0; i < classup->sprite_class_ef.size(); ++i)
    classup->sprite_class_ef[i] = "result_gp/class_ef_" + std::to_string(i);
  screen->result_gp_classup = classup;
  GameObject& gauge = Child(root, "ClassExp", {340, 100}, {90, 310});
  screen->obj_exp_base = &gauge;
  engine::Text* gaugeLabel = AddText(gauge, "Label", {340, 30}, {0, 35});
  gaugeLabel->SetText("クラス経験値");
  gaugeLabel->SetFontSize(22);
  gaugeLabel->SetAlignment(engine::TextAnchor::kMiddleLeft);
  screen->bar_class_exp = GaugeFill(gauge, {340, 20}, {});
  // The figures under the bar, which would hide them.
  screen->text_class_exp = AddText(gauge, "Text", {340, 30}, {0, -32});
  screen->text_class_exp->SetFontSize(22);
  screen->text_class_exp->SetAlignment(engine::TextAnchor::kMiddleRight);
  // The effect has the badge's centre but hangs under the root, so moving the badge means changing
  // this position too.
  screen->fx_classup = &Mark(root, "FxClassUp", {300, 200}, {-190, 310});
  TapButton(root, "ButtonUseItem", {200, 60}, {-150, 180}, screen,
            [](Result_gp& self) { self.OnUseItem(); });
  TapButton(root, "ButtonExchange", {200, 60}, {150, 180}, screen,
            [](Result_gp& self) { self.OnMoveToExchange(); });

  // The figures of this match, one line each, top to bottom.
  screen->text_shojisu = GpFigure(root, "Shojisu", "アイテム所持数", 100);
  screen->text_remaining = AddText(root, "Remaining", {140, 36}, {kGpBesideX, 100});
  screen->text_remaining->SetFontSize(22);
  screen->text_ranking = GpFigure(root, "Ranking", "イベント順位", 44);
  screen->fx_rankup = &Mark(root, "FxRankUp", {120, 50}, {kGpBesideX, 44});
  screen->number_fx_rankup = Number(*screen->fx_rankup, "Number", {80, 40}, {});
  screen->number_fx_rankup_shadow = Number(*screen->fx_rankup, "NumberShadow", {80, 40}, {2, -2});
  screen->text_get_gp_point = GpFigure(root, "GetGpPoint", "獲得ポイント", -12);
  screen->text_rensho_bonus = GpFigure(root, "RenshoBonus", "連勝ボーナス", -68);
  screen->fx_rensho = &Mark(root, "FxRensho", {120, 50}, {kGpBesideX, -68});
  screen->number_fx_rensho = Number(*screen->fx_rensho, "Number", {80, 40}, {});
  screen->number_fx_rensho_shadow = Number(*screen->fx_rensho, "NumberShadow", {80, 40}, {2, -2});
  screen->text_total_gp_point = GpFigure(root, "TotalGpPoint", "合計ポイント", -124);

  // The rewards of the next class: heading, the rows side by side, the comment after a class-up.
  screen->text_reward_title = CenteredLine(root, "RewardTitle", -200, 22);
  // The "no reward" text and the row area lie on the same spot. The text starts hidden and the
  // area visible, so a class without rewards needs both switched.
  screen->reward_none = &Mark(root, "RewardNone", {500, 80}, {0, -270});
  CenteredLine(*screen->reward_none, "Text", 0, 22)->SetText("報酬なし");
  screen->reward_area = &Child(root, "RewardArea", {500, 80}, {0, -270});
  // The area starts empty. Rows put under it are spaced and centred by the group, so the screen
  // adds them without working out positions.
  auto* rows = screen->reward_area->AddComponent<engine::HorizontalLayoutGroup>();
  rows->SetSpacing(10.0f);
  rows->SetChildAlignment(engine::TextAnchor::kMiddleCenter);
  screen->text_reward_comment = CenteredLine(root, "RewardComment", -340, 22);
  screen->buttonOk = TapButton(root, "ButtonOk", {200, 70}, {0, -450}, screen,
                               [](Result_gp& self) { self.OnOK(); });
  // The screen cannot be left by this button until Result_gp shows it.
  screen->buttonOk->Owner().SetActive(false);
  return true;
}

}  // namespace

// The parts with a kTemplate constant register under it; the others use plain strings, which must
// match letter for letter the names used where the parts are created. The card modules register
// their own templates here too, as the second screen's deck view belongs to them.
void RegisterResultTemplates() {
  engine::TemplateRegistry::Register(Result1::kTemplate, BuildResult1);
  engine::TemplateRegistry::Register(Result2::kTemplate, BuildResult2);
  engine::TemplateRegistry::Register("Result2_Element_Carddeck", BuildCarddeckBlock);
  engine::TemplateRegistry::Register("Result2_Element_Club", BuildClubBlock);
  engine::TemplateRegistry::Register("Result2_Element_Oshimen", BuildOshimenBlock);
  engine::TemplateRegistry::Register(Result2_Detail::kTemplate, BuildResult2Detail);
  engine::TemplateRegistry::Register(ResultItemGet::kTemplate, BuildResultItemGet);
  engine::TemplateRegistry::Register(Result_gp::kTemplate, BuildResultGp);
  engine::TemplateRegistry::Register("Result_gp_reward", BuildGpReward);
  cards::RegisterCardDeckResultTemplates();
  cards::RegisterCardEvolutionTemplate();
}

}  // namespace dobon::match_scene
