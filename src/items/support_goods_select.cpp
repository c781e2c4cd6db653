/*
 * Lets the user put held goods into the slots of several decks, shows the resulting total and
 * saves the decks on closing. SupportGoodsBook holds working copies, so edits do not touch the
 * user's data; the popup's handlers change the book and then redraw slots, marks and total from
 * it. Closing compares the book with the saved decks, sends all of them if anything differs, then
 * clears the new flags on the server if needed, and closes last. Only one request runs at a time,
 * guarded by waiting_, and a refused one leaves the popup open.
 */
#include "items/support_goods_select.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/const_language.h"
#include "app/game_data.h"
#include "app/master_data.h"
#include "app/user_data.h"
#include "app/user_info.h"
#include "app/utility.h"
#include "content/audio_manager.h"
#include "content/icon_manager.h"
#include "engine/engine.h"
#include "engine/rect_transform.h"
#include "items/popup_request.h"
#include "net/api/client.h"
#include "net/api/commands/card_protocols.h"
#include "ui/button_sound.h"
#include "ui/dialog_net_error.h"

namespace dobon::items {
namespace {

void SetText(const engine::WeakRef<engine::Text>& text, std::string value) {
  if (engine::Text* t = text.Get()) t->SetText(std::move(value));
}

void SetShown(const engine::WeakRef<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

// Id 0 stands for an empty slot and gives null, as does an id without a record.
std::shared_ptr<app::mstSupportGoods> MasterGoods(std::int32_t id) {
  const auto& list = app::MasterData::Instance().mstSupportGoodsList;
  return id != 0 && list ? list->FindById(id) : nullptr;
}

std::int32_t HeldCount(std::int32_t id) {
  const auto& info = app::GameData::Instance()._userInfo;
  if (!info || !info->userSupportGoodsList) return 0;
  const auto held = info->userSupportGoodsList->FindById(id);
  return held ? held->goodsCnt : 0;
}

}  // namespace

// ---- SupportGoodsBook

void SupportGoodsBook::Load(std::int32_t currentDeckId,
                            const std::array<const Deck*, deckMaxCnt>& saved) {
  // Each deck is copied, so the saved records stay as they were for the later comparison. A
  // missing one starts as a default deck.
  for (std::size_t i = 0; i < decks.size(); ++i) decks[i] = saved[i] ? *saved[i] : Deck{};
  // Deck ids start at 1 and deckNo at 0, so id 2 becomes index 1. An id out of range falls back to
  // the first deck.
  deckNo = currentDeckId >= 1 && currentDeckId <= deckMaxCnt ? currentDeckId - 1 : 0;
  // Kept as given, not brought into range, because IsChanged compares it with the shown deck's id.
  selectDeckIdBuf = currentDeckId;
  // -1 means no slot is chosen; Choose refuses to act until SelectSlot has set one.
  deckItemNo = -1;
}

bool SupportGoodsBook::SelectSlot(std::int32_t slot) {
  if (slot < 0 || slot >= slotCnt || slot == deckItemNo) return false;
  deckItemNo = slot;
  return true;
}

// Puts a good into the chosen slot while keeping at most one good of each group in the deck. With
// deck {5, 7, 0} and slot 0 chosen, picking 7 swaps to {7, 5, 0}, provided 5 is of another group.
// Picking 5 again clears the slot. Returns false only when no slot is chosen.
bool SupportGoodsBook::Choose(std::int32_t goodsId, const GroupOf& groupOf) {
  if (deckItemNo < 0 || deckItemNo >= slotCnt) return false;
  Deck& deck = Shown();
  const auto edited = static_cast<std::size_t>(deckItemNo);
  if (deck[edited] == goodsId) {
    deck[edited] = 0;
  } else {
    const std::optional<std::int32_t> group = groupOf(goodsId);
    for (std::size_t i = 0; group && i < deck.size(); ++i) {
      if (deck[i] == 0 || groupOf(deck[i]) != group) continue;
      // The slot that held this group takes over the edited slot's old good, which may be 0. If
      // the picked good is another one of that group, the old member simply leaves the deck.
      if (i != edited) deck[i] = deck[edited];
      break;
    }
    deck[edited] = goodsId;
  }
  // The slots are written back from what they show: an id without a record shows as empty.
  for (std::int32_t& id : deck) {
    // This also removes a picked good without a record: it has no group, so the search above is
    // skipped and the good is stored, then cleared here.
    if (id != 0 && !groupOf(id)) id = 0;
  }
  return true;
}

// 0 is ruled out first, or it would match any empty slot.
bool SupportGoodsBook::InShownDeck(std::int32_t goodsId) const {
  const Deck& deck = Shown();
  return goodsId != 0 && std::find(deck.begin(), deck.end(), goodsId) != deck.end();
}

// True when another deck is shown than at the start or any deck differs. A deck without a saved
// record counts as changed, even if it is empty.
bool SupportGoodsBook::IsChanged(const std::array<const Deck*, deckMaxCnt>& saved) const {
  if (DeckId() != selectDeckIdBuf) return true;
  for (std::size_t i = 0; i < decks.size(); ++i) {
    if (!saved[i] || *saved[i] != decks[i]) return true;
  }
  return false;
}

// ---- SupportGoodsDeckItem

std::string SupportGoodsDeckItem::LevelText(const app::mstSupportGoods* good, std::int32_t count) {
  if (good == nullptr) return {};
  if (good->rarityType == kMaxRarity) return kMaxLevel;
  const auto& needs = app::MasterData::Instance().mstSupportGoodsneedEvCntList;
  const auto need = needs ? needs->FindByRarity(good->rarityType) : nullptr;
  if (!need) return {};
  std::string text(app::ConstLanguage::supportGoodsEvolCountMsg);
  // The message must contain "{0}", since replace throws when find has no match. With 5 needed and
  // 2 held, 3 is filled in.
  text.replace(text.find("{0}"), 3, std::to_string(need->needCnt - count));
  return text;
}

void SupportGoodsDeckItem::SetData(std::shared_ptr<app::mstSupportGoods> good,
                                   std::int32_t count) {
  goods = std::move(good);
  goodsCnt = count;
  SetText(txtGoodsName, goods ? goods->goodsName : std::string());
  SetText(txtGoodsLevel, LevelText(goods.get(), count));
  // Each call gets a new number, and the icon callback compares it. If the slot changes from one
  // good to another before the first icon arrives, that late icon carries the old number and is
  // dropped.
  const std::uint64_t serial = ++serial_;
  engine::Image* icon = imgItem.Get();
  if (icon) {
    // The old picture goes at once, so the slot does not show the former good's icon beside the
    // new name while the new one loads.
    icon->SetSprite("");
    icon->Owner().SetActive(false);
  }
  if (engine::Image* back = imgBack.Get()) back->Owner().SetActive(goods != nullptr);
  content::IconManager* icons = content::IconManager::Instance();
  if (!goods || !icon || !icons) return;
  icons->GetSupportGoodsIcon(
      goods->goodsId,
      [self = engine::WeakRef<SupportGoodsDeckItem>(this), serial](engine::AssetPtr sprite) {
        SupportGoodsDeckItem* slot = self.Get();
        if (!slot || !sprite || slot->serial_ != serial) return;
        if (engine::Image* image = slot->imgItem.Get()) {
          image->SetSprite(sprite);
          image->Owner().SetActive(true);
        }
      });
}

void SupportGoodsDeckItem::ToggleOff() {
  // Without notification, because the slot's listener would turn the toggle of the edited slot
  // straight back on.
  if (engine::Toggle* t = toggle.Get()) t->SetIsOnWithoutNotify(false);
}

void SupportGoodsDeckItem::ChangeNameColor(bool isCombo) {
  if (engine::Text* name = txtGoodsName.Get()) name->SetColor(isCombo ? colBonus : colNormal);
}

// ---- SupportGoodsItem

void SupportGoodsItem::SetData(std::shared_ptr<app::mstSupportGoods> good, std::int32_t count,
                               bool inDeck, bool isNew,
                               std::function<void(std::shared_ptr<app::mstSupportGoods>)> onSelect) {
  goods = std::move(good);
  goodsCnt = count;
  onSelectGoods = std::move(onSelect);
  SetShown(imgNew, isNew);
  SetShown(have.goParent, true);
  SetText(have.txtCount, std::to_string(count));
  ActiveSetIcon(inDeck);
  content::IconManager* icons = content::IconManager::Instance();
  if (goods && icons) {
    // The cell is held weakly, as the icon may arrive after the popup has gone.
    icons->GetSupportGoodsIcon(goods->goodsId, [self = engine::WeakRef<SupportGoodsItem>(this)](
                                                   engine::AssetPtr sprite) {
      SupportGoodsItem* cell = self.Get();
      if (!cell || !sprite) return;
      if (engine::Image* image = cell->imgItem.Get()) {
        image->SetSprite(sprite);
        image->Owner().SetActive(true);
      }
    });
  }
  Owner().SetActive(true);
}

void SupportGoodsItem::ActiveSetIcon(bool inDeck) {
  SetShown(imgSet, inDeck);
}

void SupportGoodsItem::OnSelect() {
  // Calls a copy, so the function stays valid even if the handler replaces or destroys the cell's
  // own.
  if (auto select = onSelectGoods) select(goods);
}

// ---- SupportGoodsSelect

std::array<const SupportGoodsBook::Deck*, SupportGoodsBook::deckMaxCnt> SupportGoodsSelect::Saved()
    const {
  // The result points into the user's deck records rather than copying them. Use it at once and do
  // not keep it, as the pointers last only as long as those records. Entry i is deck id i + 1, and
  // null means there is no such deck.
  std::array<const SupportGoodsBook::Deck*, SupportGoodsBook::deckMaxCnt> saved{};
  const auto& info = app::GameData::Instance()._userInfo;
  if (!info || !info->userSupportGoodsDeckList) return saved;
  for (int i = 0; i < SupportGoodsBook::deckMaxCnt; ++i) {
    if (auto deck = info->userSupportGoodsDeckList->FindById(i + 1)) saved[i] = &deck->goodsIds;
  }
  return saved;
}

void SupportGoodsSelect::Start() {
  app::GameData& data = app::GameData::Instance();
  const auto& info = data._userInfo;
  const auto& user = data._userData;
  SetShown(nothing, !info || !info->userSupportGoodsList || info->userSupportGoodsList->empty());

  // The card part: the current card deck's cards of its favourite member.
  cardDeckPctg = 0;
  const auto deck = info && info->userIdolCardDeckList && user
                        ? info->userIdolCardDeckList->FindById(user->cardDeckId)
                        : nullptr;
  const auto& members = app::MasterData::Instance().mstIdolMemberList;
  if (auto member = deck && members ? members->FindById(deck->memberId) : nullptr) {
    SetText(txtMemberName, member->memberName);
    if (deck->userIdolCardList) {
      for (const auto& card : *deck->userIdolCardList) {
        if (card && card->memberId == member->memberId) cardDeckPctg += card->suicidePctgNum;
      }
    }
  }

  // Written back to the user data before Load, so a user without a valid id starts on deck 1 and
  // this default alone does not count as a change on closing.
  if (user && user->supportGoodsDeckId <= 0) user->supportGoodsDeckId = 1;
  book.Load(user ? user->supportGoodsDeckId : 1, Saved());

  hasNew = false;
  supportGoodsItems.clear();
  if (info && info->userSupportGoodsList) {
    for (const auto& held : *info->userSupportGoodsList) {
      if (!held) continue;
      auto good = MasterGoods(held->goodsId);
      // Goods without a master record get no cell, and their new flag does not count towards
      // hasNew.
      if (!good) continue;
      auto* cell = app::Utility::Instantiate<SupportGoodsItem>(
          SupportGoodsItem::kTemplate, goParent.Get() ? goParent.Get() : &Owner());
      if (!cell) continue;
      // The position in the grid counts created cells, so skipped goods leave no gap. Rows hold
      // five: cell 7 is in column 2 of row 1, at x = -240 + 240 = 0 and y = 120 - 120 = 0.
      const int at = static_cast<int>(supportGoodsItems.size());
      cell->Owner().SetName("Goods" + std::to_string(good->goodsId));
      engine::RectTransform::Of(cell->Owner())
          ->SetAnchoredPosition({-240.0f + 120.0f * static_cast<float>(at % 5),
                                 120.0f - 120.0f * static_cast<float>(at / 5)});
      hasNew = hasNew || held->isNew;
      // The cell calls back through a weak reference, so it does not keep the popup alive.
      cell->SetData(good, held->goodsCnt, book.InShownDeck(good->goodsId), held->isNew,
                    [self = engine::WeakRef<SupportGoodsSelect>(this)](
                        std::shared_ptr<app::mstSupportGoods> chosen) {
                      if (SupportGoodsSelect* popup = self.Get())
                        popup->OnSelectItem(std::move(chosen));
                    });
      supportGoodsItems.emplace_back(cell);
    }
  }
  UpdateDeck(false);
}

// Redraws everything for a newly shown deck and releases every slot toggle. OnSelectItem does not
// use it, because there the chosen slot has to stay chosen.
void SupportGoodsSelect::UpdateDeck(bool animate) {
  const SupportGoodsBook::Deck& deck = book.Shown();
  for (std::size_t i = 0; i < supportGoodsDeckItems.size(); ++i) {
    SupportGoodsDeckItem* slot = supportGoodsDeckItems[i].Get();
    if (!slot) continue;
    slot->ToggleOff();
    const std::int32_t id = i < deck.size() ? deck[i] : 0;
    slot->SetData(MasterGoods(id), HeldCount(id));
  }
  CalculationTotalPctg(animate);
  SetText(txtDeckNow, std::to_string(book.DeckId()));
  SetText(txtDeckMax, std::to_string(SupportGoodsBook::deckMaxCnt));
  RefreshSetIcons();
}

std::int32_t SupportGoodsSelect::TotalPctg() const {
  const auto& user = app::GameData::Instance()._userData;
  const std::int32_t level = cards::SupportTotal::IntimacyLevel(user.get());
  const auto bonus = cards::SupportTotal::GetGoodsDeckBonus(book.Shown());
  return cards::SupportTotal::CalculationTotalPctgOfSum(cardDeckPctg, bonus.bonus, level);
}

void SupportGoodsSelect::CalculationTotalPctg(bool animate) {
  const bool isCombo = cards::SupportTotal::GetGoodsDeckBonus(book.Shown()).isCombo;
  SetShown(effectCombo, isCombo);
  for (const auto& slot : supportGoodsDeckItems) {
    if (SupportGoodsDeckItem* s = slot.Get()) s->ChangeNameColor(isCombo);
  }
  // Computed from the whole total; only the display is in percent.
  total.SetTarget(cards::SupportTotal::ShownValue(TotalPctg()), animate);
  // Draws the current value right away; while the display is still moving towards its target,
  // Update redraws it.
  SetTotalPctg(total.shown());
}

// Crown, text and colour all follow the displayed value, so during the animation they change when
// the number passes their limits, not when the target is set.
void SupportGoodsSelect::SetTotalPctg(float shown) {
  SetShown(goCrown, cards::SupportTotal::ShowsCrown(shown));
  SetText(txtTotalPctg, cards::SupportTotal::Format(shown));
  const engine::Color colour = cards::SupportTotal::IsGolden(shown) ? colGold : colNormal;
  if (engine::Text* text = txtTotalPctg.Get()) text->SetColor(colour);
  if (engine::Text* percent = txtPercent.Get()) percent->SetColor(colour);
}

void SupportGoodsSelect::Update() {
  if (total.Step(static_cast<float>(GetEngine().GetClock().DeltaTime())))
    SetTotalPctg(total.shown());
}

// Checks every cell, because one choice can change several marks: the good put in, one pushed out
// and one cleared.
void SupportGoodsSelect::RefreshSetIcons() {
  for (const auto& cell : supportGoodsItems) {
    if (SupportGoodsItem* c = cell.Get())
      c->ActiveSetIcon(c->goods && book.InShownDeck(c->goods->goodsId));
  }
}

void SupportGoodsSelect::OnDeckItemChange(std::int32_t slot) {
  if (book.SelectSlot(slot)) ui::PlayButtonSE();
}

void SupportGoodsSelect::OnSelectItem(std::shared_ptr<app::mstSupportGoods> good) {
  ui::PlayButtonSE();
  if (!good) return;
  // The book knows nothing of master data, so the group lookup is passed in; no value means the id
  // has no record.
  const bool changed = book.Choose(good->goodsId, [](std::int32_t id) {
    auto record = MasterGoods(id);
    return record ? std::optional<std::int32_t>(record->goodsGroupId) : std::nullopt;
  });
  if (!changed) return;
  const SupportGoodsBook::Deck& deck = book.Shown();
  // All slots are refreshed, since a swap changes a second one. The toggles are left alone, so the
  // user can go on with the same slot.
  for (std::size_t i = 0; i < supportGoodsDeckItems.size() && i < deck.size(); ++i) {
    if (SupportGoodsDeckItem* slot = supportGoodsDeckItems[i].Get())
      slot->SetData(MasterGoods(deck[i]), HeldCount(deck[i]));
  }
  RefreshSetIcons();
  CalculationTotalPctg(true);
}

void SupportGoodsSelect::OnLeft() {
  ui::PlayButtonSE();
  book.Left();
  UpdateDeck(true);
}

void SupportGoodsSelect::OnRight() {
  ui::PlayButtonSE();
  book.Right();
  UpdateDeck(true);
}

void SupportGoodsSelect::OnHelpSupportGoods() {
  ui::PlayButtonSE();
  const auto& urls = app::MasterData::Instance().mstUrlList;
  const std::string url = urls ? urls->GetUrl(app::mstUrl::SUPPORTGOODS) : std::string();
  if (ui::DialogNetError::IsOpenableUrl(url)) app::Utility::OpenWeb(url);
}

// Saving comes before clearing the new flags, and the popup closes only after both. Without
// changes the first step is skipped.
void SupportGoodsSelect::OnClose() {
  if (!IsAlive() || waiting_) return;
  ui::PlayButtonSE();
  if (!book.IsChanged(Saved())) {
    ResetNew();
    return;
  }
  if (content::AudioManager* audio = content::AudioManager::Instance())
    audio->PlayMemberVoice(kChangeVoiceId);
  // All decks are sent, not just the edited ones, with ids counted from 1 again.
  std::vector<app::userSupportGoodsDeck> decks(SupportGoodsBook::deckMaxCnt);
  for (std::size_t i = 0; i < decks.size(); ++i) {
    decks[i].deckId = static_cast<std::int32_t>(i) + 1;
    decks[i].goodsIds = book.decks[i];
  }
  api::Client* client = api::Client::Instance();
  // Without a client the argument is false. While waiting_ is true, further taps on close are
  // ignored.
  waiting_ = ShowBusyIfQueued(
      client && client->SetSupportGoodsDeck(
                    book.DeckId(), decks,
                    PopupAnswer(engine::WeakRef<SupportGoodsSelect>(this),
                                [](SupportGoodsSelect& popup, api::RESULTTYPE result,
                                   const auto& protocol) {
                                  // Must come before ResetNew, which may start the next request
                                  // and set waiting_ again; clearing it afterwards would let a
                                  // second tap through.
                                  popup.waiting_ = false;
                                  // A refused send keeps the popup and its edits.
                                  if (SucceededOrShowError(result, protocol)) popup.ResetNew();
                                })));
}

// The last step of closing: with no new goods it closes at once, otherwise only after the server
// has accepted the reset.
void SupportGoodsSelect::ResetNew() {
  if (!hasNew) {
    Close();
    return;
  }
  api::Client* client = api::Client::Instance();
  waiting_ = ShowBusyIfQueued(
      client && client->ResetNewFlg(std::to_string(api::resetNewFlg::flg_goods), "0",
                                    PopupAnswer(engine::WeakRef<SupportGoodsSelect>(this),
                                                [](SupportGoodsSelect& popup,
                                                   api::RESULTTYPE result, const auto& protocol) {
                                                  popup.waiting_ = false;
                                                  // On failure hasNew stays true, so the next close
                                                  // tries the reset again.
                                                  if (!SucceededOrShowError(result, protocol))
                                                    return;
                                                  popup.hasNew = false;
                                                  popup.Close();
                                                })));
}

}  // namespace dobon::items
