/*
 * Fills and runs three popups of card tiles: one member's cards, the sort choice for them, and an
 * archive list. CardList::Show stores the member and cards, gathers the member's master records,
 * sorts, and lets UpdateCardList build the tiles; a chosen sort returns through OnSorted and takes
 * the same path. Tapping an owned tile opens its details, whose answer edits the selected deck in
 * GameData's changedCardDeck, the working copy shared with the collection page. Callbacks given to
 * loaders, the server client and other popups hold weak references, since a tile or list may be
 * gone when they run.
 */
#include "cards/card_list.h"

#include <algorithm>
#include <utility>

#include "app/game_data.h"
#include "app/master_data.h"
#include "app/user_data.h"
#include "app/utility.h"
#include "cards/card_detail_popup.h"
#include "content/audio_manager.h"
#include "content/image_loder.h"
#include "content/member_voice_set.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "net/api/client.h"
#include "net/api/commands/card_protocols.h"
#include "ui/button_sound.h"
#include "ui/indicator.h"
#include "ui/menu_popup.h"
#include "ui/menu_root.h"

namespace dobon::cards {
namespace {

using CardPtr = std::shared_ptr<app::userIdolCard>;
using Cards = std::vector<CardPtr>;

// Replaces every occurrence of each numbered mark with the value at that index: "Season {0}" with
// the single value "3" gives "Season 3".
std::string Fill(std::string format, const std::vector<std::string>& values) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::string mark = "{" + std::to_string(i) + "}";
    // The search resumes behind the inserted text, so a value that contains its own mark does not
    // loop forever.
    for (std::size_t at = format.find(mark); at != std::string::npos;
         at = format.find(mark, at + values[i].size()))
      format.replace(at, mark.size(), values[i]);
  }
  return format;
}

void SetText(const engine::WeakRef<engine::Text>& text, std::string value) {
  if (engine::Text* t = text.Get()) t->SetText(std::move(value));
}

void SetShown(const engine::WeakRef<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

// Gives 0 when there is no player record or no home card, so callers can compare ids without a
// null check.
std::int32_t HomeCardId() {
  const auto& user = app::GameData::Instance()._userData;
  return user && user->oshiIdolCardHome ? user->oshiIdolCardHome->cardId : 0;
}

void DestroyChildren(const engine::WeakRef<engine::GameObject>& parent) {
  if (engine::GameObject* p = parent.Get()) {
    for (engine::GameObject* child : p->Children()) engine::Destroy(child);
  }
}

}  // namespace

// ---- tile

void CardItem::Awake() {
  ActiveLockIcon(false);
}

// A card at or above its master's maxLevel reads MAX: with maxLevel 80, level 80 gives MAX in
// maxColor and level 79 gives 79 in defaultColor. Without a master record the plain level is
// shown.
std::string CardItem::CardDataText(const app::mstIdolCard* mst, const app::userIdolCard& card) {
  const bool isMax = mst && card.level >= mst->maxLevel;
  return Fill(cardDataFormat, {isMax ? maxColor : defaultColor,
                               isMax ? std::string(cardLevelMax) : std::to_string(card.level),
                               CardInformation::PercentText(card.suicidePctg)});
}

// Works on a fresh tile and on one that already shows a card: the old picture and back are cleared
// first. A null player card, or one with serial 0, gives the season back instead of the picture.
void CardItem::SetCardData(std::shared_ptr<app::mstIdolCard> mst,
                           std::shared_ptr<app::userIdolCard> user, bool isSet,
                           OnClickDelegate callback) {
  mstCard = std::move(mst);
  userCard = std::move(user);
  onClick = std::move(callback);
  // IsOwned reads userCard, so it must be asked after the new card is stored.
  const bool owned = IsOwned();
  SetShown(goTextParent, owned);
  if (engine::GameObject* season = txtSeseason.Get() ? &txtSeseason.Get()->Owner() : nullptr)
    season->SetActive(!owned);
  DestroyChildren(cardNode);
  common_card = nullptr;
  if (engine::Image* back = imgCardBack.Get()) back->Owner().SetActive(false);
  // With the name cleared, a sprite still loading for an earlier card fails the comparison in its
  // callback and is dropped.
  cardBack.clear();
  if (owned) {
    SetText(txtData, CardDataText(mstCard.get(), *userCard));
    if (mstCard && cardNode) {
      if (auto* picture = app::Utility::Instantiate<ui::Common_Card>(cardTemplate, cardNode.Get())) {
        common_card = picture;
        picture->SetCardData(
            mstCard,
            [self = engine::WeakRef<CardItem>(this)](std::shared_ptr<app::mstIdolCard>) {
              if (CardItem* tile = self.Get()) tile->OnSelectCard();
            },
            nullptr, nullptr);
      }
    }
  } else if (mstCard) {
    cardBack = "season" + std::to_string(mstCard->SeasonLook());
    SetText(txtSeseason, Fill(seasonFormat, {std::to_string(mstCard->seasonId)}));
    if (content::ImageLoder* images = content::ImageLoder::Instance()) {
      images->LoadLocalSprite(
          kCardBackFolder, cardBack,
          [self = engine::WeakRef<CardItem>(this), asked = cardBack](engine::AssetPtr sprite) {
            CardItem* tile = self.Get();
            // The tile may show another card by now.
            if (!tile || !sprite || tile->cardBack != asked) return;
            // The back was hidden at the start of SetCardData and appears only together with its
            // sprite.
            if (engine::Image* back = tile->imgCardBack.Get()) {
              back->SetSprite(sprite);
              back->Owner().SetActive(true);
            }
          },
          true);
    }
  }
  ActiveSetFrame(isSet);
}

void CardItem::OnSelectCard() {
  // Only an owned tile whose master and player records name the same card reacts; otherwise the
  // tap passes without even the button sound.
  if (!IsOwned() || !mstCard || mstCard->cardId != userCard->cardId) return;
  ui::PlayButtonSE();
  if (onClick) onClick(userCard);
}

void CardItem::ActiveSetFrame(bool b) {
  SetShown(imgSet, b);
}

void CardItem::ActiveLockIcon(bool b) {
  SetShown(goLock, b);
}

// ---- sort popup

void CardListSort::ShowSort(std::string inForce, Cards cards, OnSortDelegate callback) {
  // The caption of the key in force colours its row below and lets Sort recognise a choice that
  // changes nothing.
  condition = std::move(inForce);
  userIdolCardList = std::move(cards);
  onSort = std::move(callback);
  const auto& conditions = SortConditions();
  if (engine::GameObject* parent = goParent.Get()) {
    for (std::size_t i = 0; i < conditions.size(); ++i) {
      // A row's position in SortConditions is the index given to Sort, which looks up both the
      // sort type and the caption by it, so rows must follow that order.
      engine::GameObject* row =
          Owner().GetEngine().CreateObject("Sort" + std::to_string(i), parent);
      auto* image = row->AddComponent<engine::Image>();
      image->SetColor(conditions[i] == condition ? engine::Color{1.0f, 228.0f / 255.0f, 0.0f, 1.0f}
                                                 : engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
      row->AddComponent<engine::Text>()->SetText(conditions[i]);
      auto* button = row->AddComponent<engine::Button>();
      const int index = static_cast<int>(i);
      button->onClick.AddListener(this, [this, index] {
        ui::PlayButtonSE();
        Sort(index);
      });
    }
  }
  Owner().SetActive(true);
}

void CardListSort::Sort(int type) {
  CardSortType sortType;
  const auto& conditions = SortConditions();
  // ToSortType is asked first, so conditions is indexed only with a type it accepted. Tapping the
  // key in force ends like the close button: an empty condition and no cards, which OnSorted takes
  // as no change.
  if (!ToSortType(type, sortType) || conditions[static_cast<std::size_t>(type)] == condition) {
    Finish({}, nullptr);
    return;
  }
  // A new vector is sorted, so userIdolCardList keeps its order; the card objects themselves are
  // shared, not copied.
  auto sorted = std::make_shared<Cards>(userIdolCardList);
  SortCards(*sorted, sortType, app::MasterData::Instance().mstIdolCardList.get());
  Finish(conditions[static_cast<std::size_t>(type)], std::move(sorted));
}

void CardListSort::OnClose() {
  ui::PlayButtonSE();
  Finish({}, nullptr);
}

void CardListSort::Finish(std::string chosen, std::shared_ptr<Cards> sorted) {
  // Taking the callback out first lets it run once at most, even if Finish is entered again from
  // inside it. The callback may also destroy the popup, hence the IsAlive test before Close.
  OnSortDelegate callback = std::move(onSort);
  onSort = nullptr;
  if (callback) callback(std::move(chosen), std::move(sorted));
  if (IsAlive()) Close();
}

// ---- card list

std::shared_ptr<app::mstIdolCard> CardList::MasterOf(std::int32_t id) const {
  // Searches only the shown member's records, so a card of another member gives null just like an
  // unknown id.
  for (const auto& card : mstIdolCards) {
    if (card && card->cardId == id) return card;
  }
  return nullptr;
}

void CardList::Show(std::shared_ptr<app::mstIdolMember> member, std::int32_t ownedCnt,
                    std::int32_t totalCnt, std::shared_ptr<app::userIdolCardList> cards,
                    std::shared_ptr<app::Intimacy> memberIntimacy, OnFinishDelegate callback) {
  SetShown(goNotHave, false);
  onFinish = std::move(callback);
  // userCardList is not null from here on; OnShowSort relies on that when it copies the list.
  userCardList = cards ? std::move(cards) : std::make_shared<app::userIdolCardList>();
  intimacy = std::move(memberIntimacy);
  mstIdol = std::move(member);
  cardId = HomeCardId();
  // Rests on the count passed in, not on the cards themselves; ShowCard uses it for the hint.
  notHave = ownedCnt <= 0;
  if (engine::Toggle* toggle = tglFilter.Get()) {
    toggle->onValueChanged.AddListener(this, [this](bool on) { OnFilter(on); });
    // Set without notifying, because OnFilter would play the button sound and run ShowCard before
    // the tiles are built.
    toggle->SetIsOnWithoutNotify(true);
  }
  // LoadVoice returns at once without a member, so mstIdol must be stored before this call.
  LoadVoice();
  SetText(txtMyCardCnt, std::to_string(std::max(ownedCnt, 0)));
  SetText(txtTotalCardCnt, std::to_string(std::max(totalCnt, 0)));
  if (!commonMemberInfo && goMemberInfo) {
    commonMemberInfo =
        app::Utility::Instantiate<ui::Common_MemberInfo>(memberInfoTemplate, goMemberInfo.Get());
  }
  if (ui::Common_MemberInfo* panel = commonMemberInfo.Get()) {
    const engine::WeakRef<CardList> self(this);
    panel->SetMemberInfoData(
        mstIdol, intimacy,
        [self] {
          if (CardList* list = self.Get()) list->OnTapMember();
        },
        [self] {
          if (CardList* list = self.Get()) list->OnTapIncentive();
        });
  }
  // Must be gathered before UpdateCardList runs: MasterOf searches these records, and a card
  // without one gets no tile.
  mstIdolCards.clear();
  if (const auto& masters = app::MasterData::Instance().mstIdolCardList; masters && mstIdol) {
    for (const auto& card : *masters) {
      if (card && card->memberId == mstIdol->memberId) mstIdolCards.push_back(card);
    }
  }
  // The caption and the Season sort below belong together. OnShowSort passes this text on as the
  // key in force, so it has to name the order the tiles are in.
  SetText(txtSortCategory, SortConditions()[0]);
  Cards sorted(userCardList->begin(), userCardList->end());
  SortCards(sorted, CardSortType::Season, app::MasterData::Instance().mstIdolCardList.get());
  UpdateCardList(sorted);
  SetLockIcon();
}

// Builds new tiles in the order given instead of moving the old ones. New tiles start with the
// lock icon hidden, so callers run SetLockIcon afterwards; the set marks are drawn here from the
// working copy.
void CardList::UpdateCardList(const Cards& cards) {
  DestroyChildren(goParent);
  cardItems.clear();
  const auto* copy = app::GameData::Instance().changedCardDeck.get();
  for (const auto& card : cards) {
    if (!card) continue;
    auto master = MasterOf(card->cardId);
    // A card the member's master records lack cannot be drawn.
    if (!master) continue;
    auto* tile = app::Utility::Instantiate<CardItem>(cardItemTemplate, goParent.Get());
    if (tile == nullptr) continue;
    tile->Owner().SetName(card->cardSerialNo != 0 ? "Card" + std::to_string(card->cardSerialNo)
                                                  : "NotOwned" + std::to_string(card->cardId));
    if (card->cardSerialNo != 0) {
      // Once true it survives later sorts; OnClose uses it to decide whether the server has to
      // clear the new flag.
      hasNew = hasNew || card->isNew;
      tile->SetCardData(master, card, IsInAnyDeck(copy, card->cardSerialNo),
                        [self = engine::WeakRef<CardList>(this)](CardPtr c) {
                          if (CardList* list = self.Get()) list->OnSelectCardItem(std::move(c));
                        });
    } else {
      // The null player card makes the tile show the season back, and such a tile does not answer
      // taps.
      tile->SetCardData(master, nullptr, false, nullptr);
    }
    cardItems.emplace_back(tile);
  }
  ShowCard();
}

void CardList::ShowCard() {
  // Without a toggle the list behaves as if the filter were on.
  const bool onlyOwned = tglFilter.Get() ? tglFilter.Get()->IsOn() : true;
  for (const auto& item : cardItems) {
    if (CardItem* tile = item.Get()) tile->Owner().SetActive(!onlyOwned || tile->IsOwned());
  }
  // With the filter on, a player who owns none of these cards would face an empty list, so the
  // hint appears; with it off, the card backs are visible and the hint goes.
  SetShown(goNotHave, onlyOwned && notHave);
}

std::vector<CardItem*> CardList::ShownItems() const {
  std::vector<CardItem*> shown;
  for (const auto& item : cardItems) {
    // Reads the active state that ShowCard gave the tiles, so the result follows the filter and
    // keeps the sort order.
    if (CardItem* tile = item.Get(); tile && tile->Owner().ActiveSelf()) shown.push_back(tile);
  }
  return shown;
}

void CardList::OnFilter(bool on) {
  ui::PlayButtonSE();
  // Keeps the toggle in step when OnFilter is called directly; not notifying prevents it from
  // calling OnFilter again.
  if (engine::Toggle* toggle = tglFilter.Get()) toggle->SetIsOnWithoutNotify(on);
  ShowCard();
}

void CardList::SetLockIcon() {
  // Stored so that Update can notice a new home card. The match below is by cardId, not by serial,
  // so two owned copies of the home card both get the icon.
  cardId = HomeCardId();
  for (const auto& item : cardItems) {
    if (CardItem* tile = item.Get(); tile && tile->IsOwned())
      tile->ActiveLockIcon(tile->userCard->cardId == cardId);
  }
}

void CardList::RefreshSetMarks() {
  // Changes only the frames, so tiles, order and filter stay as they are. Marks go by serial: a
  // second copy of the same card is looked up on its own.
  const auto* copy = app::GameData::Instance().changedCardDeck.get();
  for (const auto& item : cardItems) {
    if (CardItem* tile = item.Get())
      tile->ActiveSetFrame(tile->IsOwned() && IsInAnyDeck(copy, tile->userCard->cardSerialNo));
  }
}

void CardList::Update() {
  // Polls for a home card changed elsewhere and redraws the icons only when its id differs from
  // the one SetLockIcon stored.
  if (!cardItems.empty() && cardId != HomeCardId()) SetLockIcon();
}

void CardList::OnSelectCardItem(CardPtr card) {
  if (mstIdolCards.empty() || !card) return;
  ui::MenuPopup* host = ui::MenuPopup::Instance();
  if (host == nullptr) return;
  // The answer is a bare number, so the callback carries the card along for
  // OnCardInformationFinish.
  detail_ = host->ShowCardInformation(
      card, true,
      [self = engine::WeakRef<CardList>(this), card](std::int64_t value) {
        if (CardList* list = self.Get()) list->OnCardInformationFinish(card, value);
      },
      true);
}

void CardList::OnCardInformationFinish(const CardPtr& card, std::int64_t value) {
  // The value −1 closes the details and leaves the deck alone. Otherwise 0 takes the card out of
  // the selected deck, and a nonzero value puts the captured card in; the number itself is not
  // used further.
  if (value == -1) {
    if (ui::AbstractPopup* detail = detail_.Get()) detail->Close();
    return;
  }
  // Only a deck that the working copy holds at its selected position takes the change.
  const auto deck = SelectedDeck(app::GameData::Instance().changedCardDeck.get());
  if (deck && card) {
    if (value != 0) {
      const auto master = MasterOf(card->cardId);
      if (master) SetCardIntoDeck(*deck, *card, master->rarityType);
    } else {
      RemoveCardFromDeck(*deck, card->cardSerialNo);
    }
  }
  RefreshSetMarks();
}

void CardList::OnShowSort() {
  ui::PlayButtonSE();
  ui::MenuPopup* host = ui::MenuPopup::Instance();
  auto* sort = host ? host->AddChild<CardListSort>(nullptr, sortTemplate) : nullptr;
  if (sort == nullptr) return;
  // The dark layer goes up only once the sort popup exists; OnSorted takes it down again.
  SetShown(goDark, true);
  sort->ShowSort(txtSortCategory.Get() ? txtSortCategory.Get()->GetText() : std::string(),
                 Cards(userCardList->begin(), userCardList->end()),
                 [self = engine::WeakRef<CardList>(this)](std::string condition,
                                                          std::shared_ptr<Cards> sorted) {
                   if (CardList* list = self.Get())
                     list->OnSorted(std::move(condition), std::move(sorted));
                 });
}

void CardList::OnSorted(std::string condition, std::shared_ptr<Cards> sorted) {
  // Stands before the early return, so the layer also goes away when the popup ended without a
  // choice.
  SetShown(goDark, false);
  if (condition.empty() || !sorted) return;
  SetText(txtSortCategory, std::move(condition));
  UpdateCardList(*sorted);
  SetLockIcon();
}

void CardList::LoadVoice() {
  content::AudioManager* audio = content::AudioManager::Instance();
  if (!audio || !mstIdol) return;
  audio->LoadMemberVoiceOnce(
      mstIdol->memberId, voiceId, content::MemberVoiceSet::VoiceType::outGame,
      [self = engine::WeakRef<CardList>(this)](engine::AudioClipPtr clip,
                                               const std::string& bundleName) {
        CardList* list = self.Get();
        if (!list) return false;  // closed meanwhile: the bundle goes back at once
        // An earlier bundle is released before its name is overwritten, as the name is what
        // unloading needs. Returning true keeps the new bundle until ReleaseVoice.
        list->ReleaseVoice();
        list->clipInfo = std::move(clip);
        list->voiceBundleName = bundleName;
        return true;
      });
}

void CardList::OnTapMember() {
  content::AudioManager* audio = content::AudioManager::Instance();
  if (audio && clipInfo) audio->PlayVoice(clipInfo, false, 1.0f, 0.0);
}

void CardList::OnTapIncentive() {
  StopVoice();
}

void CardList::StopVoice() {
  content::AudioManager* audio = content::AudioManager::Instance();
  if (audio && clipInfo) audio->StopVoice(clipInfo);
}

void CardList::ReleaseVoice() {
  // A stored name means a bundle is held. Clearing it below lets Close and OnDestroy both call
  // this while the bundle is unloaded only once.
  if (voiceBundleName.empty()) return;
  if (content::AudioManager* audio = content::AudioManager::Instance())
    audio->UnloadMemberVoiceOnce(voiceBundleName);
  voiceBundleName.clear();
  // Without the clip, OnTapMember and StopVoice do nothing.
  clipInfo = nullptr;
}

void CardList::Close() {
  ReleaseVoice();
  ui::AbstractPopup::Close();
}

void CardList::OnClose() {
  ui::PlayButtonSE();
  StopVoice();
  // With no new card listed there is no flag to clear, and the list ends at once. Otherwise it
  // stays open until the answer, whose callback runs Finish.
  if (!hasNew || !mstIdol) {
    Finish(true);
    return;
  }
  api::Client* client = api::Client::Instance();
  const bool queued =
      client && client->ResetNewFlg(
                    std::to_string(api::resetNewFlg::flg_card), std::to_string(mstIdol->memberId),
                    [self = engine::WeakRef<CardList>(this)](
                        api::RESULTTYPE result, const std::shared_ptr<api::Protocol>& protocol) {
                      if (ui::Indicator* indicator = ui::Indicator::Instance()) indicator->Hide();
                      if (result != api::RESULTTYPE::SUCCESS) {
                        if (ui::MenuPopup* host = ui::MenuPopup::Instance())
                          host->ShowAPIErrorDialog(result, protocol, nullptr);
                      }
                      // The page redraws its deck on every end, the marks cleared or not.
                      if (CardList* list = self.Get()) list->Finish(true);
                    });
  if (queued) {
    if (ui::Indicator* indicator = ui::Indicator::Instance()) indicator->Show(1.0f);
  } else {
    // No request is under way, so no answer will end the list.
    Finish(true);
  }
}

void CardList::Finish(bool callBack) {
  // Moved to a local because closing can lead to OnDestroy, which clears onFinish. The callback
  // runs after Close and no member is touched from then on.
  OnFinishDelegate callback = std::move(onFinish);
  onFinish = nullptr;
  Close();
  if (callBack && callback) callback();
}

void CardList::OnDestroy() {
  // A list destroyed without going through Finish does not call its opener back.
  onFinish = nullptr;
  // Closed with the rest of the stack, or with its scene: the bundle still goes back.
  ReleaseVoice();
  // Collection::OnSelectCollectionItem blocks the footer before it opens the list; the block ends
  // here, so it also ends when the list is destroyed without OnClose.
  if (ui::MenuRoot* root = ui::MenuRoot::Current()) root->UpdateFooterClick(false);
}

// ---- archive

void CardListArchive::Show(std::int32_t count, std::shared_ptr<app::userIdolCardList> cards) {
  // The same count fills both fields, and a negative one shows as 0.
  SetText(txtMyCardCnt, std::to_string(std::max(count, 0)));
  SetText(txtTotalCardCnt, std::to_string(std::max(count, 0)));
  const auto& masters = app::MasterData::Instance().mstIdolCardList;
  if (cards && masters) {
    for (const auto& card : *cards) {
      if (!card || card->cardSerialNo == 0) continue;
      // The archive is not tied to one member, so the lookup goes through the full master list.
      auto master = masters->FindByCardId(card->cardId);
      auto* tile = app::Utility::Instantiate<CardItem>(cardItemTemplate, goParent.Get());
      if (tile == nullptr || !master) continue;
      tile->SetCardData(master, card, false, [](CardPtr c) {
        if (ui::MenuPopup* host = ui::MenuPopup::Instance())
          host->ShowCardInformation(std::move(c), false, nullptr, true);
      });
      cardItems.emplace_back(tile);
    }
  }
  // Decided by the count passed in, not by the number of tiles built.
  SetShown(goNothing, count <= 0);
}

void CardListArchive::OnClose() {
  ui::PlayButtonSE();
  Close();
}

}  // namespace dobon::cards
