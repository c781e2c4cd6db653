/*
 * Runs the popups in which a player picks tickets and bets hearts before a match. Show fills the
 * ticket rows on first use, clears the choices and lets the variant's SetEvent prepare its bet
 * before the popup appears. Tile taps store a ticket id in the base, while the variant raises the
 * bet on its own copy of the player's hearts. OnPlay stores the support total and calls the
 * variant's Play, which reports through the callback given to Show. InitEvent has to run before
 * SetEvent, because it hides what SetEvent then shows.
 */
#include "items/item_select.h"

#include <algorithm>
#include <utility>

#include "app/game_data.h"
#include "app/master_data.h"
#include "app/utility.h"
#include "cards/support_total.h"
#include "content/audio_manager.h"
#include "content/image_loder.h"
#include "shell/title_scene.h"
#include "ui/button_sound.h"
#include "ui/menu_popup.h"

namespace dobon::items {
namespace {

// The three setters look up their weak reference at each call, so a widget that is unset or
// already destroyed is skipped and callers need no check.
void SetShown(const engine::WeakRef<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

void SetText(const engine::WeakRef<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.Get()) t->SetText(value);
}

void SetNumber(const engine::WeakRef<ui::ImageNumber>& number, std::int64_t value) {
  if (ui::ImageNumber* n = number.Get()) n->set_value(value);
}

void PlayMemberVoice(std::int32_t voice) {
  if (auto* audio = content::AudioManager::Instance()) audio->PlayMemberVoice(voice);
}

// A built-in sprite into the image; a missing one leaves the image as the template has it.
void LoadIcon(const engine::WeakRef<engine::Image>& target, const std::string& name) {
  content::ImageLoder* loader = content::ImageLoder::Instance();
  if (loader == nullptr || !target) return;
  // The sprite may arrive after the tile is gone, so the callback holds the weak reference by
  // value and looks it up again.
  loader->LoadLocalSprite(
      ItemSelectBase::kIconFolder, name,
      [target](engine::AssetPtr sprite) {
        engine::Image* image = target.Get();
        if (image == nullptr || !sprite || sprite->IsPlaceholder()) return;
        image->SetSprite(sprite);
        image->Owner().SetActive(true);
      },
      true);
}

// The owned count of a ticket; none when the player's list is missing or lacks it.
template <class List>
std::int32_t OwnedCount(const std::shared_ptr<List>& list, std::int32_t id) {
  if (!list) return 0;
  const auto owned = list->FindById(id);
  return owned ? owned->ticketCnt : 0;
}

}  // namespace

// ---- one ticket tile

void ItemSelectItem::SetData(const std::string& file, const std::string& itemName, std::int32_t id,
                             std::int32_t num, OnClickItem onClickItem) {
  id_ = id;
  onClickItem_ = std::move(onClickItem);
  isOn_ = false;
  for (const auto& marker : bonus) SetShown(marker, false);
  const std::string icon = file + "_" + std::to_string(id) + "_01";
  LoadIcon(inActive.img, icon + "_off");
  LoadIcon(active.img, icon);
  for (Select* look : {&inActive, &active}) {
    SetText(look->txtName, itemName);
    SetText(look->txtNum, std::to_string(num));
  }
  // The two tests are opposites, so one look shows at a time. A count of 0 leaves the not-owned
  // look active, which is what OnClick tests to refuse a tap.
  SetShown(active.obj, num > 0);
  SetShown(inActive.obj, num <= 0);
  UpdateColors();
}

void ItemSelectItem::UpdateBonus(int count) {
  for (std::size_t i = 0; i < bonus.size(); ++i) {
    SetShown(bonus[i], count >= 0 && i == static_cast<std::size_t>(count));
  }
}

void ItemSelectItem::UpdateColors() {
  SetShown(object_selected, isOn_);
}

void ItemSelectItem::IsOn(bool on) {
  isOn_ = on;
  UpdateColors();
}

void ItemSelectItem::OnClick() {
  const engine::GameObject* notOwned = inActive.obj.Get();
  if (notOwned != nullptr && notOwned->ActiveSelf()) return;
  if (onClickItem_) {
    // The call runs on a copy, so a handler that replaces onClickItem_ or destroys the tile does
    // not destroy the function while it runs.
    OnClickItem callback = onClickItem_;
    callback(*this);
  }
}

// ---- the base

void ItemSelectBase::Awake() {
  MakeTiles();
}

// Runs from Awake or Show, whichever comes first. The flag keeps a later call from adding the
// tiles twice or hiding a popup that Show has already activated.
void ItemSelectBase::MakeTiles() {
  if (created_) return;
  created_ = true;
  coinUpTicketItems.clear();
  cardExpUpTicketItems.clear();
  const app::MasterData& master = app::MasterData::Instance();
  const auto& info = app::GameData::Instance()._userInfo;
  auto add = [&](engine::GameObject* parent, const std::string& stem, const std::string& name,
                 std::int32_t id, std::int32_t count, auto select, auto& tiles) {
    auto* tile = app::Utility::Instantiate<ItemSelectItem>(itemTemplate, parent);
    if (tile == nullptr) return;
    tile->Owner().SetName(stem + "_" + std::to_string(id));  // one name per ticket
    tile->SetData(stem, name, id, count,
                  [self = engine::WeakRef<ItemSelectBase>(this), select](ItemSelectItem& item) {
                    if (ItemSelectBase* popup = self.Get()) (popup->*select)(item);
                  });
    tiles.emplace_back(tile);
  };
  // Tickets the player lacks get a tile too: OwnedCount gives 0 and the tile takes its not-owned
  // look. A missing node or master list leaves the row empty.
  if (engine::GameObject* parent = nodeCoinUpTicketItems.Get();
      parent && master.mstCoinUpTicketList) {
    for (const auto& ticket : *master.mstCoinUpTicketList) {
      if (!ticket) continue;
      add(parent, kCoinTicketStem, ticket->coinUpTicketName, ticket->coinUpTicketId,
          OwnedCount(info ? info->userCoinUpTicketList : nullptr, ticket->coinUpTicketId),
          &ItemSelectBase::OnSelectCoinTicket, coinUpTicketItems);
    }
  }
  if (engine::GameObject* parent = nodeCardExpUpTicketItems.Get();
      parent && master.mstCardExpUpTicketList) {
    for (const auto& ticket : *master.mstCardExpUpTicketList) {
      if (!ticket) continue;
      add(parent, kCardTicketStem, ticket->cardExpUpTicketName, ticket->cardExpUpTicketId,
          OwnedCount(info ? info->userCardExpUpTicketList : nullptr, ticket->cardExpUpTicketId),
          &ItemSelectBase::OnSelectCardTicket, cardExpUpTicketItems);
    }
  }
  InitEvent();
  Owner().SetActive(false);
}

void ItemSelectBase::Show(std::int32_t heartBetCnt, OnFinish callback) {
  MakeTiles();
  onFinish = std::move(callback);
  coinUpTicketId = 0;
  expUpTicketId = 0;
  useHeartCnt = 1;
  if (engine::Image* image = imgGamePlay.Get()) {
    image->SetSprite(spGamePlays[app::GameData::Instance().isMultiPlay ? 1 : 0]);
  }
  // Comes after the shared sprite, so that the golden-bet variant can replace it, and before
  // activation, so that the popup appears with its counts filled in.
  SetEvent(heartBetCnt);
  Owner().SetActive(true);
}

void ItemSelectBase::OnSelectCoinTicket(ItemSelectItem& item) {
  ui::PlayButtonSE();
  // An id of 0 means no ticket. With 3 chosen, a tap on 3 clears the choice and a tap on 5 changes
  // it to 5.
  coinUpTicketId = coinUpTicketId == item.id() ? 0 : item.id();
  UpdateSelection();
}

void ItemSelectBase::OnSelectCardTicket(ItemSelectItem& item) {
  ui::PlayButtonSE();
  expUpTicketId = expUpTicketId == item.id() ? 0 : item.id();
  UpdateSelection();
}

// Relights both rows from the two stored ids, so the previous choice goes dark without being
// remembered. Each row has its own id, so equal ids in different rows do not light each other.
void ItemSelectBase::UpdateSelection() {
  for (const auto& tile : coinUpTicketItems) {
    if (ItemSelectItem* t = tile.Get()) t->IsOn(t->id() == coinUpTicketId);
  }
  for (const auto& tile : cardExpUpTicketItems) {
    if (ItemSelectItem* t = tile.Get()) t->IsOn(t->id() == expUpTicketId);
  }
}

void ItemSelectBase::UpdateBonus(int count) {
  for (const auto* row : {&coinUpTicketItems, &cardExpUpTicketItems}) {
    for (const auto& tile : *row) {
      if (ItemSelectItem* t = tile.Get()) t->UpdateBonus(count);
    }
  }
}

// Reads the player's current data at each call. Deck id 1 is index 0 of the list, and the id is
// widened first so that subtracting 1 cannot overflow. Without user data the total is 0 at once.
std::int32_t ItemSelectBase::CurrentTotalPctg() {
  const app::GameData& data = app::GameData::Instance();
  const auto& user = data._userData;
  const auto& info = data._userInfo;
  if (!user) return 0;
  // The deck id counts from 1; one that names no deck of the player leaves no cards.
  const std::shared_ptr<app::userIdolCardDeck> deck =
      info && info->userIdolCardDeckList
          ? info->userIdolCardDeckList->At(std::int64_t{user->cardDeckId} - 1)
          : nullptr;
  const std::int32_t oshiMemberId = user->oshiCard ? user->oshiCard->memberId : 0;
  const std::int32_t level = cards::SupportTotal::IntimacyLevel(user.get());
  // The calculation rounds its result; it is stored as it comes.
  return cards::SupportTotal::CalculationTotalPctg(
      deck.get(), oshiMemberId, cards::SupportTotal::SelectedGoodsDeckBonus().bonus, level);
}

void ItemSelectBase::OnPlay() {
  ui::PlayButtonSE();
  // Stored before Play, because Play may call back at once. It therefore stays stored even when
  // the player then declines the confirmation.
  app::GameData::Instance().totalPctg = CurrentTotalPctg();
  Play();
}

// Neither closes the popup nor clears onFinish, so play can be pressed again later. The copy keeps
// the function alive if the callback replaces onFinish.
void ItemSelectBase::Finish(bool play, std::int32_t hearts, bool enableGBT) {
  if (!onFinish) return;
  OnFinish callback = onFinish;
  if (play) {
    callback(true, coinUpTicketId, expUpTicketId, hearts, enableGBT);
  } else {
    callback(false, 0, 0, 0, false);
  }
}

void ItemSelectBase::OnCancel() {
  if (!IsAlive()) return;  // a second tap in the frame of the first
  ui::PlayCancelSE();
  // Copied before Close, which may end this object; nothing of the popup is used after it.
  OnFinish callback = onFinish;
  Close();
  if (callback) callback(false, 0, 0, 0, false);
}

void ItemSelectBase::OnExchange() {
  ui::PlayButtonSE();
  // CloseAll may take this popup with it, so no member is used below.
  if (ui::MenuPopup* host = ui::MenuPopup::Instance()) host->CloseAll();
  if (shell::TitleScene* root = shell::TitleScene::Instance()) root->ShowExchange(2);
}

// ---- the confirmation and the explanations

void ItemSelectConfirm::Show(std::int32_t itemCnt, OnUse callback) {
  onUse = std::move(callback);
  SetText(txtBefore, std::to_string(itemCnt));
  SetText(txtAfter, std::to_string(std::int64_t{itemCnt} - 1));
}

void ItemSelectConfirm::OnUserHeartItem() {
  if (answered_) return;
  ui::PlayButtonSE();
  Answer(true);
}

void ItemSelectConfirm::OnCancel() {
  if (answered_) return;
  ui::PlayCancelSE();
  Answer(false);
}

// The flag is set before the callback, so neither button can give a second answer. The callback
// runs while this popup is still open.
void ItemSelectConfirm::Answer(bool use) {
  answered_ = true;
  OnUse callback = onUse;
  if (callback) callback(use);
  Close();
}

void ItemSelectInfo::OnClose() {
  if (!IsAlive()) return;
  ui::PlayButtonSE();
  Close();
}

void GBTInfo::OnClose() {
  if (!IsAlive()) return;
  ui::PlayButtonSE();
  Close();
}

// ---- the normal variant

void ItemSelect::HeartData::TakeOne() {
  // Keeps totalHeartCnt equal to heartCnt plus five times itemCnt. From 0 hearts and 2 items
  // (total 10) the count drops to -1, so an item is broken: 0 + 5 - 1 = 4 hearts and 1 item, total
  // 9. useHeartItem then makes Play ask for confirmation.
  const std::int32_t before = heartCnt;
  --heartCnt;
  if (heartCnt < 0 && itemCnt >= 1) {
    heartCnt = before + kHeartsPerItem - 1;
    --itemCnt;
    useHeartItem = true;
  }
  --totalHeartCnt;
}

void ItemSelect::InitEvent() {
  for (const BetHeart& layout : betHearts) {
    SetShown(layout.goParent, false);
    for (const auto& icon : layout.goHeart) SetShown(icon, false);
  }
}

void ItemSelect::SetEvent(std::int32_t heartBetCnt) {
  betHeart = &betHearts[heartBetCnt == 3 ? 1 : 0];
  SetShown(betHeart->goParent, true);
  SetShown(goBetBonus, false);
  const auto& user = app::GameData::Instance()._userData;
  HeartData ledger;
  ledger.heartCnt = user ? user->heart : 0;
  ledger.itemCnt = user ? user->heartItemCnt : 0;
  // With 2 hearts and 1 item the total is 7; TakeOne then takes the compulsory heart that
  // useHeartCnt already counts, leaving 6.
  ledger.totalHeartCnt = ledger.heartCnt + kHeartsPerItem * ledger.itemCnt;
  ledger.maxCnt = heartBetCnt;
  ledger.TakeOne();
  heartData = ledger;
  LightHeart(1);
  ShowCounts();
}

// Hearts count from 1 and icons from 0; a number beyond the layout's icons lights nothing.
void ItemSelect::LightHeart(std::int32_t number) {
  if (betHeart == nullptr || number < 1) return;
  const auto at = static_cast<std::size_t>(number - 1);
  if (at < betHeart->goHeart.size()) SetShown(betHeart->goHeart[at], true);
}

void ItemSelect::ShowCounts() {
  if (!heartData) return;
  SetText(txtHeartCnt, std::to_string(heartData->heartCnt));
  SetText(txtHeartItemCnt, std::to_string(heartData->itemCnt));
}

void ItemSelect::OnHeartBet() {
  // With a maximum of 3, taps raise the bet from 1 to 2 and then 3, and the next is ignored. The
  // total covers hearts still inside items.
  if (!heartData || heartData->totalHeartCnt < 1 || useHeartCnt >= heartData->maxCnt) return;
  ui::PlayButtonSE();
  ++useHeartCnt;
  heartData->TakeOne();
  LightHeart(useHeartCnt);
  if (useHeartCnt == 2) PlayMemberVoice(14);
  if (useHeartCnt >= 3) PlayMemberVoice(15);
  // A bet of 2 shows marker 0 on the tiles, a bet of 3 marker 1.
  UpdateBonus(useHeartCnt - 2);
  ShowCounts();
}

void ItemSelect::OnItemSelectInfo() {
  ui::PlayButtonSE();
  if (ui::MenuPopup* host = ui::MenuPopup::Instance()) {
    host->AddChild<ItemSelectInfo>(nullptr, itemSelectInfoTemplate);
  }
}

void ItemSelect::Play() {
  if (!heartData || !heartData->useHeartItem) {
    Finish(true, useHeartCnt, false);
    return;
  }
  ui::MenuPopup* host = ui::MenuPopup::Instance();
  auto* confirm =
      host ? host->AddChild<ItemSelectConfirm>(nullptr, itemSelectConfirmTemplate) : nullptr;
  if (confirm == nullptr) return;
  const auto& user = app::GameData::Instance()._userData;
  // Passes the player's stored item count, not the ledger's, which has already dropped: with 0
  // hearts and 2 items the ledger holds 1, and the confirmation shows 2 becoming 1.
  confirm->Show(user ? user->heartItemCnt : 0,
                [self = engine::WeakRef<ItemSelect>(this)](bool use) {
                  ItemSelect* popup = self.Get();
                  if (use && popup) popup->Finish(true, popup->useHeartCnt, false);
                });
}

// ---- the golden-bet variant

std::int32_t ItemSelectGBT::Bet() const {
  // Multiplied in 64 bits and capped, so the product cannot overflow. With upCount at 1, as
  // SetEvent sets it, the bet equals betCount.
  return static_cast<std::int32_t>(
      std::min<std::int64_t>(std::int64_t{betCount} * heart.upCount, INT32_MAX));
}

void ItemSelectGBT::InitEvent() {
  SetShown(goldenBetTime.goParent, false);
  for (const auto& animator : {gbtRed.animFrame, gbtGold.animFx}) {
    if (engine::Animator* a = animator.Get()) a->SetKeepStateOnDisable(true);
  }
}

void ItemSelectGBT::SetEvent(std::int32_t) {
  if (engine::Image* image = imgGamePlay.Get()) image->SetSprite(spGbtGamePlay);
  SetShown(goldenBetTime.goParent, true);
  const auto& user = app::GameData::Instance()._userData;
  heart.count = user ? user->heart : 0;
  heart.itemCount = user ? user->heartItemCnt : 0;
  heart.upCount = 1;
  heart.count -= heart.upCount;
  ++betCount;
  UpdateHearts();
  SetRedCount(Bet());
  UpdateBetButton();
}

void ItemSelectGBT::UpdateHearts() {
  // Icons show up to five hearts and the text the rest: 7 hearts light five icons and write 2, 3
  // hearts light three and write 0.
  for (std::size_t i = 0; i < goldenBetTime.imgHearts.size(); ++i) {
    SetShown(goldenBetTime.imgHearts[i], static_cast<std::int64_t>(i) < heart.count);
  }
  SetText(goldenBetTime.txtHeartCount,
          std::to_string(heart.count <= kHeartsPerItem ? 0 : heart.count - kHeartsPerItem));
  SetText(goldenBetTime.txtHeartItemCount, std::to_string(heart.itemCount));
}

void ItemSelectGBT::SetRedCount(std::int32_t value) {
  // redShown_ starts at -1, which no bet equals, so the first number is written; a repeated one is
  // skipped.
  if (redShown_ == value) return;
  redShown_ = value;
  SetNumber(gbtRed.imgCount, value);
  SetNumber(gbtRed.imgCountFx, value);
}

void ItemSelectGBT::SetGoldCount(std::int32_t value) {
  if (goldShown_ == value) return;
  goldShown_ = value;
  SetNumber(gbtGold.imgCount, value);
  SetNumber(gbtGold.imgCountFx, value);
}

bool ItemSelectGBT::CanRaise() const {
  // With upCount 1, a betCount of 254 may still rise to 255; at 255 the next would be 256 and is
  // refused.
  return std::int64_t{betCount + 1} * heart.upCount <= kMaxBet;
}

void ItemSelectGBT::UpdateBetButton() {
  if (engine::Button* button = goldenBetTime.btnBet.Get()) {
    button->SetInteractable(CanRaise() && (heart.count > 0 || heart.itemCount > 0));
  }
}

void ItemSelectGBT::OnBet() {
  if (!CanRaise()) return;
  if (heart.count - heart.upCount < 0 && heart.itemCount <= 0) return;
  heart.count -= heart.upCount;
  // From 0 hearts and 2 items the count drops to -1, then one item brings it to 4 and leaves 1
  // item.
  if (heart.count < 0 && heart.itemCount > 0) {
    --heart.itemCount;
    heart.count += kHeartsPerItem;
  }
  if (heart.count < 0 || heart.itemCount < 0) {
    heart.count += heart.upCount;
    return;
  }
  UpdateHearts();
  ++betCount;
  // betCount has just risen, so the tenth bet is the first in gold. The number is set before the
  // panel shows, so no older one is seen.
  if (betCount >= kGoldFrom) {
    SetShown(gbtRed.goPanel, false);
    SetGoldCount(Bet());
    SetShown(gbtGold.goPanel, true);
    ui::PlaySE(kGoldSe);
  } else {
    // Hiding the effect and showing it again around the changes lets it start anew with this bet's
    // number.
    SetShown(gbtRed.goFx, false);
    SetRedCount(Bet());
    if (engine::Animator* frame = gbtRed.animFrame.Get()) frame->SetInteger("betCount", betCount);
    SetShown(gbtRed.goFx, true);
    ui::PlaySE(kRedSe);
  }
  UpdateBetButton();
}

void ItemSelectGBT::OnGBTInfo() {
  ui::PlayButtonSE();
  if (ui::MenuPopup* host = ui::MenuPopup::Instance()) {
    host->AddChild<GBTInfo>(nullptr, gbtInfoTemplate);
  }
}

void ItemSelectGBT::Play() {
  const engine::GameObject* gold = gbtGold.goPanel.Get();
  // The popup stays open after Finish, so the particle is hidden here and ShowParticle brings it
  // back, again only while the gold panel is active.
  if (gold != nullptr && gold->ActiveSelf()) SetShown(gbtGold.goParticle, false);
  Finish(true, Bet(), true);
}

void ItemSelectGBT::ShowParticle() {
  const engine::GameObject* gold = gbtGold.goPanel.Get();
  if (gold != nullptr && gold->ActiveSelf()) SetShown(gbtGold.goParticle, true);
}

}  // namespace dobon::items
