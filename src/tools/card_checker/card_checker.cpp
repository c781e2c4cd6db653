/*
 * Runs the card browser scene: start-up registers the device's bundles, fills the member dropdown
 * and selects the first member. Choosing a member ends in SetMember, which rebuilds the card
 * options, starts loading the member's voices, shows the first card and plays the title call. The
 * card dropdown holds only texts, so dicCard maps a chosen text back to its record and has to be
 * rebuilt together with the dropdown. The large picture belongs to CardChecker, while popups go to
 * the MenuPopup host.
 */
#include "tools/card_checker/card_checker.h"

#include <cstdio>
#include <utility>

#include "app/master_data.h"
#include "content/asset_bundle_manager.h"
#include "content/audio_clip_source.h"
#include "content/audio_manager.h"
#include "engine/builtin_resources.h"
#include "engine/engine.h"
#include "tools/card_checker/card_checker_list.h"
#include "ui/button_sound.h"
#include "ui/menu_popup.h"

namespace dobon::checker {

bool IsNormalCard(const app::mstIdolCard& card) {
  return card.rarityType % 2 == 1;
}

bool IsEvolvedCard(const app::mstIdolCard& card) {
  return card.rarityType % 2 == 0;
}

// Null records are dropped here, which lets CardOptions and CardCheckerList::Show dereference the
// pointers unchecked. A table that is not there gives an empty vector.
std::vector<std::shared_ptr<app::mstIdolCard>> CardsOf(std::int32_t memberId) {
  std::vector<std::shared_ptr<app::mstIdolCard>> cards;
  if (const auto& list = app::MasterData::Instance().mstIdolCardList) {
    for (const auto& card : *list)
      if (card && card->memberId == memberId) cards.push_back(card);
  }
  return cards;
}

// ---- CardChecker

void CardChecker::LocalAssetVerssionLoad() {
  // The registry reads the stored list and the folder's files as a rejoin does at start-up.
  if (content::AssetBundleManager* registry = content::AssetBundleManager::Instance())
    registry->LoadOchimodoriLocalAssetVerssionLoad();
}

// Registration precedes SetMemberList because that call selects the first member and so starts a
// voice load. With the flag set to true, the first OnShowMenu hides the panel.
void CardChecker::Start() {
  isShowMenu = true;
  LocalAssetVerssionLoad();
  if (CardCheckerMenu* menu = cardCheckerMenu.Get()) menu->SetMemberList();
}

void CardChecker::OnShowMenu() {
  isShowMenu = !isShowMenu;
  if (CardCheckerMenu* menu = cardCheckerMenu.Get()) menu->IsShowMenu(isShowMenu);
}

void CardChecker::OnChangeScene() {
  ui::PlayButtonSE();
  GetEngine().Scenes().Load(kReplayScene);
}

void CardChecker::OnClickTitle() {
  ui::PlayButtonSE();
  GetEngine().Scenes().Load(kMenuScene);
}

// ---- CardCheckerMenu

std::string CardCheckerMenu::MemberOptionText(const app::mstIdolMember& member) {
  if (member.isGraduate) return "<color=red>(卒業)" + member.memberName + "</color>";
  return std::to_string(member.memberId) + "_" + member.memberName;
}

std::vector<std::pair<std::string, CardCheckerMenu::Card>> CardCheckerMenu::CardOptions(
    const std::vector<Card>& cards) {
  std::vector<std::pair<std::string, Card>> options;
  OrderedOptions<bool> taken;
  int counter = 0;
  for (const Card& card : cards) {
    std::string text = card->cardName;
    // One counter serves all names, and it rises even for a card left out: with the names "A : 0",
    // "A", "A" the last card's new text is taken, yet the counter then stands at 1.
    if (taken.Contains(text)) text += " : " + std::to_string(counter++);
    // Should even the suffixed text be taken, the card is left out rather than replacing one.
    if (!taken.Insert(text, true)) continue;
    options.emplace_back(std::move(text), card);
  }
  return options;
}

void CardCheckerMenu::SetMemberList() {
  Member first = FillMembers(d_member.Get(), &MemberOptionText);
  if (VoiceChecker* voices = voiceChecker.Get()) voices->SetVoiceList();
  if (first) SetMember(first);
}

void CardCheckerMenu::SetCardList(const Member& member) {
  dicCard = {};
  // The loop keeps the returned vector alive, so the card pointers can be moved out of it; the
  // texts stay const references to its strings or are copied by Insert.
  for (auto& [text, card] : CardOptions(CardsOf(member->memberId)))
    dicCard.Insert(text, std::move(card));
  if (engine::Dropdown* cards = d_Card.Get()) {
    cards->ClearOptions();
    cards->AddOptions(dicCard.Texts());
    cards->RefreshShownValue();
    // Set without notification, since SetMember shows the first card itself.
    cards->SetValueWithoutNotify(0);
  }
}

void CardCheckerMenu::SetMember(const Member& member) {
  if (!member) return;
  SetCardList(member);
  if (VoiceChecker* voices = voiceChecker.Get()) voices->LoadMemberVoiceSet(member->memberId);
  // A member without cards leaves the large picture as it was.
  if (!dicCard.empty()) ShowCard(dicCard.Entries().front().second);
  PlayTitleCall(member->memberId);
}

void CardCheckerMenu::PlayTitleCall(std::int32_t memberId) {
  char path[48];
  // The id is padded to three digits: member 7 gives "title_voice/vor_007_3". Even the longest
  // 32-bit id needs only 30 of the 48 bytes.
  std::snprintf(path, sizeof path, "title_voice/vor_%03d_3", memberId);
  engine::AudioClipPtr clip =
      content::AudioClipFromAsset(engine::BuiltinResources::Find(path, engine::AssetType::kAudio));
  if (!clip) return;
  if (content::AudioManager* audio = content::AudioManager::Instance())
    audio->PlayVoice(std::move(clip), false, 1.0f, 0.0);
}

void CardCheckerMenu::OnChangeMember(engine::Dropdown& list) {
  if (Member member = ChangedMember(list)) SetMember(member);
}

void CardCheckerMenu::OnListMemberChange(bool isNext) {
  StepMember(d_member.Get(), isNext);
}

// Replays the title call alone; the card list and the voices are left untouched.
void CardCheckerMenu::OnSelectMember() {
  if (Member member = MemberAt(memberIndex)) PlayTitleCall(member->memberId);
}

void CardCheckerMenu::ShowCard(const Card& card) {
  CardChecker* scene = cardChecker.Get();
  ui::Common_Card* picture = scene ? scene->common_card.Get() : nullptr;
  if (picture && card) picture->SetCardData(card, {}, {}, {});
}

// The text is the key rather than the position. CardOptions made the texts unique, so each one
// finds a single card.
void CardCheckerMenu::OnSelectCard() {
  engine::Dropdown* list = d_Card.Get();
  if (!list) return;
  if (const Card* card = dicCard.Find(ChosenText(*list))) ShowCard(*card);
}

void CardCheckerMenu::StepCard(int step) {
  engine::Dropdown* list = d_Card.Get();
  if (!list) return;
  // A negative result means there is no option in that direction, so the ends do not wrap.
  const int next = StepInside(*list, list->Value(), step);
  if (next < 0) return;
  list->SetValueWithoutNotify(next);
  list->RefreshShownValue();
  // The value was set silently, so the picture is updated by hand.
  OnSelectCard();
}

void CardCheckerMenu::OnCardInfo() {
  engine::Dropdown* list = d_Card.Get();
  ui::MenuPopup* host = ui::MenuPopup::Instance();
  if (!list || !host) return;
  const Card* card = dicCard.Find(ChosenText(*list));
  if (!card) return;
  // The detail popup gets the dropdown's cards in the same order, so its stepping matches
  // OnPrevious and OnNext.
  if (auto* info = host->AddChild<CardCheckerInfo>(nullptr, kCardInfoTemplate))
    info->Show(*card, dicCard.Values());
}

void CardCheckerMenu::ShowList(bool isNormal) {
  ui::MenuPopup* host = ui::MenuPopup::Instance();
  engine::Dropdown* members = d_member.Get();
  Member member = members ? MemberAt(members->Value()) : nullptr;
  if (!host || !member) return;
  if (auto* popup = host->AddChild<CardCheckerList>(nullptr, kCardListTemplate))
    popup->Show(member, isNormal);
}

void CardCheckerMenu::ShowBrowser(const char* templateName) {
  ui::PlayButtonSE();
  if (ui::MenuPopup* host = ui::MenuPopup::Instance())
    host->AddChild<ui::AbstractPopup>(nullptr, templateName);
}

// The large picture hangs on CardChecker and stays visible when the panel is hidden.
void CardCheckerMenu::IsShowMenu(bool isShow) {
  if (VoiceChecker* voices = voiceChecker.Get()) voices->Owner().SetActive(isShow);
  if (engine::GameObject* list = goMenuList.Get()) list->SetActive(isShow);
  Owner().SetActive(isShow);
}

}  // namespace dobon::checker
