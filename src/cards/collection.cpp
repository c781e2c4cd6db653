/*
 * Runs the collection page: member tiles grouped by team, an archive tile and the deck editor.
 * Show(true) makes sure GameData holds a working copy of the decks and requests the collection;
 * OnCollection builds the tiles from the answer and feeds the editor. Deck edits, including those
 * made in the card list, go into that copy, and Show(false) has CheckChangeDeck send what differs.
 * OnSetIdolCardDeck then settles the result: on failure it restores the player record from backup_
 * and keeps the copy for another try. Server answers reach the page through weak references.
 */
#include "cards/collection.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "app/master_data.h"
#include "app/user_data.h"
#include "app/user_info.h"
#include "app/utility.h"
#include "cards/card_deck_rules.h"
#include "cards/card_deck_ui.h"
#include "cards/card_list.h"
#include "content/audio_manager.h"
#include "content/image_loder.h"
#include "engine/engine.h"
#include "net/api/client.h"
#include "net/api/commands/card_protocols.h"
#include "ui/button_sound.h"
#include "ui/indicator.h"
#include "ui/menu_popup.h"
#include "ui/menu_root.h"

namespace dobon::cards {
namespace {

constexpr float kIndicatorDelaySec = 1.0f;
// Holds the page weakly, so Instance gives null once the page is gone. The function-local static
// is created on first use, independent of the order in which other globals are set up.
engine::WeakRef<Collection>& Current() {
  static engine::WeakRef<Collection> current;
  return current;
}

void ShowIndicator(bool queued) {
  // Without a queued request no answer would come to hide the indicator again.
  if (!queued) return;
  if (ui::Indicator* indicator = ui::Indicator::Instance()) indicator->Show(kIndicatorDelaySec);
}

void HideIndicator() {
  if (ui::Indicator* indicator = ui::Indicator::Instance()) indicator->Hide();
}

void ShowError(api::RESULTTYPE result, const std::shared_ptr<api::Protocol>& protocol) {
  if (ui::MenuPopup* host = ui::MenuPopup::Instance())
    host->ShowAPIErrorDialog(result, protocol, nullptr);
}

void BlockFooter(bool blocked) {
  if (ui::MenuRoot* root = ui::MenuRoot::Current()) root->UpdateFooterClick(blocked);
}

std::shared_ptr<app::userData> User() {
  auto& data = app::GameData::Instance();
  // An empty record is created when none exists, so callers may use the result without a null
  // check.
  if (!data._userData) data._userData = std::make_shared<app::userData>();
  return data._userData;
}

std::int32_t HomeMemberId() {
  const auto user = User();
  return user->oshiIdolCardHome ? user->oshiIdolCardHome->memberId : 0;
}

std::string MemberPicture(std::int32_t memberId) {
  char id[16];
  // Pads to two digits: member 7 gives "photo_main_text_07_s", member 12 gives
  // "photo_main_text_12_s". Longer ids are not cut, as 16 characters hold any 32-bit number with
  // its sign and terminator.
  std::snprintf(id, sizeof id, "%02d", memberId);
  return std::string("photo_main_text_") + id + "_s";
}

// Sends resetNewFlg for one member's cards; `onEnd` gets whether it succeeded, on every end
// (also when nothing could be queued).
void ResetMemberNewFlag(std::int32_t memberId, std::function<void(bool)> onEnd) {
  api::Client* client = api::Client::Instance();
  const bool queued =
      client &&
      client->ResetNewFlg(std::to_string(api::resetNewFlg::flg_card), std::to_string(memberId),
                          [onEnd](api::RESULTTYPE result, const std::shared_ptr<api::Protocol>& p) {
                            HideIndicator();
                            const bool ok = result == api::RESULTTYPE::SUCCESS;
                            if (!ok) ShowError(result, p);
                            if (onEnd) onEnd(ok);
                          });
  ShowIndicator(queued);
  // The request's callback will not run in this case, so the caller is told of the failure here.
  if (!queued && onEnd) onEnd(false);
}

}  // namespace

// ---- tiles

void CollectionItemBase::ActiveLockIcon(bool b) {
  if (engine::GameObject* lock = goLock.Get()) lock->SetActive(b);
}

void CollectionItem::Awake() {
  if (engine::GameObject* mark = goNew.Get()) mark->SetActive(false);
  ActiveLockIcon(false);
}

void CollectionItem::SetData(std::shared_ptr<app::userCollection> entry, OnClickDelegate callback) {
  isArchive = false;
  collection = std::move(entry);
  onClick = std::move(callback);
  if (!collection) return;
  mstIdol = collection->mstIdol;
  // Both totals start from zero, so calling SetData again does not add to the previous counts.
  userCnt = 0;
  stocks = {};
  if (collection->userCardCntList) {
    for (const auto& count : *collection->userCardCntList) {
      userCnt += count.cardCnt;
      // Several rarity types can fall into one class, and their counts add up: two entries of 3
      // and 2 in the same class show 5 there and add 5 to userCnt. RarityClass has to give an
      // index inside stocks.
      stocks[static_cast<std::size_t>(RarityClass(count.rarityType))] += count.cardCnt;
    }
  }
  hasNew = collection->isNew;
  if (engine::Text* name = txtName.Get()) name->SetText(mstIdol ? mstIdol->memberName : "");
  // Also remembered as the picture asked for: the load callback compares it and drops a sprite
  // that belongs to an earlier entry.
  memberPicture = MemberPicture(collection->memberId);
  if (content::ImageLoder* images = content::ImageLoder::Instance()) {
    images->LoadLocalSprite(
        folderMemberPath, memberPicture,
        [self = engine::WeakRef<CollectionItem>(this),
         asked = memberPicture](engine::AssetPtr sprite) {
          CollectionItem* tile = self.Get();
          if (!tile || !sprite || tile->memberPicture != asked) return;
          if (engine::Image* image = tile->imgMember.Get()) {
            image->SetSprite(sprite);
            image->Owner().SetActive(true);
          }
        },
        true);
  }
  for (std::size_t k = 0; k < stocks.size(); ++k) {
    // A count below zero from the server shows as none.
    if (engine::Text* text = txtStocks[k].Get())
      text->SetText(std::to_string(std::max(stocks[k], 0)));
  }
  if (engine::GameObject* mark = goNew.Get()) mark->SetActive(hasNew);
}

void CollectionItem::OnClick() {
  ui::PlayButtonSE();
  if (onClick) onClick(mstIdol);
  // The callback above runs first and may destroy the tile, hence the IsAlive test. Clearing the
  // flag is a request of its own, separate from the one that fetches the member's cards.
  if (!hasNew || !mstIdol || !IsAlive()) return;
  ResetMemberNewFlag(mstIdol->memberId, [self = engine::WeakRef<CollectionItem>(this)](bool ok) {
    CollectionItem* item = self.Get();
    // After a failure hasNew and the mark stay, so the next tap tries again.
    if (!ok || item == nullptr) return;
    item->hasNew = false;
    if (engine::GameObject* mark = item->goNew.Get()) mark->SetActive(false);
  });
}

void CollectionArchiveItem::SetData(std::int32_t count, std::function<void()> callback) {
  userCnt = count;
  isArchive = true;
  // Without a member, LockChanges passes this tile over and it never gets the lock icon there.
  mstIdol = nullptr;
  onClick = std::move(callback);
}

void CollectionArchiveItem::OnClick() {
  ui::PlayButtonSE();
  if (onClick) onClick();
}

void CollectionItemGroup::SetCollectionItem(
    std::int32_t teamType, const std::vector<std::shared_ptr<app::userCollection>>& entries,
    std::vector<engine::WeakRef<CollectionItemBase>>& items,
    CollectionItem::OnClickDelegate callback) {
  // The group keeps the callback, and its tiles call it through a weak reference to the group; a
  // tap after the group is gone does nothing.
  onClick = std::move(callback);
  team = teamType;
  content::ImageLoder* images = content::ImageLoder::Instance();
  // Teams count from 1 and the array from 0, so team 1 uses spTeams[0]. A team outside the array
  // loads no picture, but its member tiles are still built.
  if (images && team >= 1 && static_cast<std::size_t>(team) <= spTeams.size()) {
    images->LoadLocalSprite(
        folderTeamPath, spTeams[static_cast<std::size_t>(team - 1)],
        [self = engine::WeakRef<CollectionItemGroup>(this)](engine::AssetPtr sprite) {
          CollectionItemGroup* group = self.Get();
          engine::Image* image = group ? group->imgTeam.Get() : nullptr;
          if (image && sprite) image->SetSprite(sprite);
        },
        true);
  }
  for (const auto& entry : entries) {
    auto* tile = app::Utility::Instantiate<CollectionItem>(itemTemplate, itemParent.Get());
    if (tile == nullptr) continue;
    if (entry) tile->Owner().SetName("Member" + std::to_string(entry->memberId));
    tile->SetData(entry, [self = engine::WeakRef<CollectionItemGroup>(this)](
                             std::shared_ptr<app::mstIdolMember> member) {
      if (CollectionItemGroup* group = self.Get(); group && group->onClick)
        group->onClick(std::move(member));
    });
    // The tiles go into the caller's list, which the page uses to find members and draw lock icons
    // across all groups.
    items.emplace_back(tile);
  }
  // Restores the open or folded state that Show(false) saved for this team.
  IsShowMembers(app::GameData::Instance().IsShowMembers(team));
}

void CollectionItemGroup::IsShowMembers(bool b) {
  isShowMembers = b;
  if (engine::GameObject* parent = itemParent.Get()) parent->SetActive(b);
  // The arrow stands at 90 degrees while the members are shown and at 270 while they are folded
  // away.
  if (engine::GameObject* arrow = goArrow.Get())
    arrow->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, b ? 90.0f : 270.0f});
}

void CollectionItemGroup::OnClickTitle() {
  ui::PlayButtonSE();
  IsShowMembers(!isShowMembers);
}

// ---- the page

Collection* Collection::Instance() {
  return Current().Get();
}

void Collection::Awake() {
  Current() = this;
}

void Collection::OnDestroy() {
  // Another page may have registered itself in Awake before this one is destroyed; its entry must
  // stay.
  if (Current().Get() == this) Current() = nullptr;
}

void Collection::Show(bool active) {
  app::GameData& data = app::GameData::Instance();
  if (!active) {
    // Only a page that was really shown sends its decks and saves its groups, so hiding it twice
    // does not send twice.
    if (isShowed) {
      CheckChangeDeck();
      for (const auto& group : collectionItemGroups) {
        if (CollectionItemGroup* g = group.Get()) data.SetShowMembersFlg(g->team, g->isShowMembers);
      }
      // Written once, after the states of all groups have been handed over.
      data.Save();
    }
    isShowed = false;
    Owner().SetActive(false);
    return;
  }
  if (auto* audio = content::AudioManager::Instance())
    audio->PlayBGM("BGM_01", data.enableBgmIntro);
  if (CardDeckUI* editor = cardDeckUI.Get()) editor->Init();
  if (engine::GameObject* parent = goParent.Get()) {
    for (engine::GameObject* child : parent->Children()) engine::Destroy(child);
  }
  collectionItemGroups.clear();
  collectionItems.clear();

  const auto user = User();
  // Taken before anything on the page changes the player record: FollowFavourite replaces the card
  // and the intimacy level, CheckChangeDeck the member. OnSetIdolCardDeck puts these values back
  // when the send fails.
  backup_ = {user->memberId, user->oshiCard, user->intimacy ? user->intimacy->level : 0};
  // A copy kept from a refused send (or still being sent) holds the player's edits: they stay
  // for another try.
  if (!data.changedCardDeck) {
    // The copy starts from the stored decks and the selected deck id, so edits can later be
    // compared with what is stored.
    data.changedCardDeck = BackUpCardDeck(
        data._userInfo ? data._userInfo->userIdolCardDeckList.get() : nullptr, user->cardDeckId);
  }
  api::Client* client = api::Client::Instance();
  const bool queued =
      client && client->GetCollectionInfoList(
                    [self = engine::WeakRef<Collection>(this)](
                        api::RESULTTYPE result, const std::shared_ptr<api::Protocol>& protocol) {
                      if (Collection* page = self.Get()) page->OnCollection(result, protocol);
                    });
  ShowIndicator(queued);
  isShowed = true;
  Owner().SetActive(true);
}

void Collection::OnCollection(api::RESULTTYPE result,
                              const std::shared_ptr<api::Protocol>& protocol) {
  HideIndicator();
  // The cast gives null for a missing answer or one of another type, and both are treated as
  // failures below.
  auto answer = std::dynamic_pointer_cast<api::getCollectionInfoList>(protocol);
  // On failure the page stays without tiles and the editor gets no data; showing the page again
  // repeats the request.
  if (result != api::RESULTTYPE::SUCCESS || !answer) {
    ShowError(result, protocol);
    return;
  }
  intimacyLevels_.clear();
  archiveCardCnt_ = answer->archiveCardCnt;
  const auto& members = app::MasterData::Instance().mstIdolMemberList;
  if (answer->userCollectionList) {
    for (const auto& entry : *answer->userCollectionList) {
      // Collected for every entry, also those that get no tile below, because the deck editor
      // receives these levels.
      if (entry) intimacyLevels_[entry->memberId] = entry->intimacyLevel;
    }
  }
  if (members) {
    homeLockMemberId = HomeMemberId();
    // Emptied here as well as in Show, so the lists hold only tiles built from this answer.
    collectionItemGroups.clear();
    collectionItems.clear();
    auto onMember =
        [self = engine::WeakRef<Collection>(this)](std::shared_ptr<app::mstIdolMember> member) {
          if (Collection* page = self.Get()) page->OnSelectCollectionItem(std::move(member));
        };
    for (std::int32_t team : teamTypes) {
      std::vector<std::shared_ptr<app::userCollection>> entries;
      if (answer->userCollectionList) {
        for (const auto& entry : *answer->userCollectionList) {
          // Entries without a member record have no team and are left out; the order of the groups
          // comes from teamTypes.
          if (!entry || !entry->mstIdol || entry->mstIdol->teamType != team) continue;
          // Each tile gets its own copy of the entry, independent of the answer object.
          auto copy = std::make_shared<app::userCollection>();
          copy->Copy(*entry);
          entries.push_back(std::move(copy));
        }
      }
      // A team without entries gets no group, so no empty title appears.
      if (entries.empty()) continue;
      auto* group = app::Utility::Instantiate<CollectionItemGroup>(groupTemplate, goParent.Get());
      if (group == nullptr) continue;
      group->Owner().SetName("Team" + std::to_string(team));
      group->SetCollectionItem(team, entries, collectionItems, onMember);
      collectionItemGroups.emplace_back(group);
    }
    bool anyGraduate = false;
    // The archive tile depends on the master records alone: one graduated member is enough, even
    // if the player's archive count is 0.
    for (const auto& member : *members) anyGraduate = anyGraduate || (member && member->isGraduate);
    if (anyGraduate) {
      if (auto* tile =
              app::Utility::Instantiate<CollectionArchiveItem>(archiveTemplate, goParent.Get())) {
        tile->SetData(answer->archiveCardCnt, [self = engine::WeakRef<Collection>(this)] {
          if (Collection* page = self.Get()) page->OnSelectArchiveCollectionItem();
        });
        collectionItems.emplace_back(tile);
      }
    }
  }
  // The tiles are new and hide their lock icon in Awake, so the icons are drawn after all of them
  // exist.
  LockChanges();
  if (CardDeckUI* editor = cardDeckUI.Get()) {
    const engine::WeakRef<Collection> self(this);
    editor->SetData(
        intimacyLevels_,
        [self](std::int32_t deckId) {
          if (Collection* page = self.Get()) page->ChangeDeckId(deckId);
        },
        [self](std::shared_ptr<app::userIdolCard> card) {
          if (Collection* page = self.Get()) page->OnShowCardInfo(std::move(card));
        });
  }
}

void Collection::ChangeDeckId(std::int32_t deckId) {
  auto& copy = app::GameData::Instance().changedCardDeck;
  // Deck ids run from 1 to the deck count: with three decks, 1 to 3 pass while 0 and 4 are
  // ignored. The test also guards the line below, relying on DeckCount giving 0 when there is no
  // copy.
  if (deckId < 1 || deckId > DeckCount(copy.get())) return;
  // Only the working copy changes here; the server learns of it when the page is hidden.
  copy->deckId = deckId;
}

void Collection::ChangeDeck() {
  CardDeckUI* editor = cardDeckUI.Get();
  // Runs when a member's card list ends, since its deck edits went into the copy without passing
  // through the editor.
  if (editor && DeckCount(app::GameData::Instance().changedCardDeck.get()) > 0)
    editor->ChangeCardDeck();
}

void Collection::OnShowCardInfo(std::shared_ptr<app::userIdolCard> card) {
  if (!card || card->cardSerialNo == 0) return;
  if (ui::MenuPopup* host = ui::MenuPopup::Instance())
    host->ShowCardInformation(std::move(card), false, nullptr, true);
}

CollectionItem* Collection::FindMemberTile(std::int32_t memberId) const {
  for (const auto& item : collectionItems) {
    // The cast leaves out the archive tile. The result is a plain pointer, valid only while the
    // tile lives, so callers look it up when needed and do not store it.
    auto* tile = dynamic_cast<CollectionItem*>(item.Get());
    if (tile && tile->mstIdol && tile->mstIdol->memberId == memberId) return tile;
  }
  return nullptr;
}

void Collection::OnSelectCollectionItem(std::shared_ptr<app::mstIdolMember> member) {
  if (!member) return;
  // Blocked before the request goes out, so the footer cannot be used while the answer is under
  // way. A list that opens takes over the block and lifts it in CardList::OnDestroy.
  BlockFooter(true);
  api::Client* client = api::Client::Instance();
  const std::int32_t memberId = member->memberId;
  const bool queued =
      client &&
      client->GetIdolCardList(
          memberId, [self = engine::WeakRef<Collection>(this), member](
                        api::RESULTTYPE result, const std::shared_ptr<api::Protocol>& protocol) {
            HideIndicator();
            auto answer = std::dynamic_pointer_cast<api::getIdolCardList>(protocol);
            Collection* page = self.Get();
            CardList* list = nullptr;
            if (result != api::RESULTTYPE::SUCCESS || !answer) {
              ShowError(result, protocol);
            } else if (page) {
              // Looked up when the answer arrives, not when the tile was tapped, because the tiles
              // may have been rebuilt in between.
              CollectionItem* tile = page->FindMemberTile(member->memberId);
              ui::MenuPopup* host = ui::MenuPopup::Instance();
              if (tile && host) list = host->AddChild<CardList>(nullptr, page->cardListTemplate);
              if (list) {
                list->Show(member, tile->userCnt, tile->mstCnt(), answer->userIdolCardList,
                           answer->intimacy, [self] {
                             if (Collection* p = self.Get()) p->ChangeDeck();
                           });
              }
            }
            // Without a list nothing lifts the block: lift it on every other end.
            if (list == nullptr) BlockFooter(false);
          });
  ShowIndicator(queued);
  // With nothing queued the callback above does not run, so the block has to be lifted here.
  if (!queued) BlockFooter(false);
}

void Collection::OnSelectArchiveCollectionItem() {
  api::Client* client = api::Client::Instance();
  // Asks with 0 in place of a member id and opens the archive list with the result. The footer is
  // not blocked on this path.
  const bool queued =
      client && client->GetIdolCardList(0, [self = engine::WeakRef<Collection>(this)](
                                               api::RESULTTYPE result,
                                               const std::shared_ptr<api::Protocol>& protocol) {
        HideIndicator();
        auto answer = std::dynamic_pointer_cast<api::getIdolCardList>(protocol);
        if (result != api::RESULTTYPE::SUCCESS || !answer) {
          ShowError(result, protocol);
          return;
        }
        Collection* page = self.Get();
        ui::MenuPopup* host = ui::MenuPopup::Instance();
        if (!page || !host) return;
        // The count comes from the last collection answer, the cards from this one.
        if (auto* list = host->AddChild<CardListArchive>(nullptr, page->cardListArchiveTemplate))
          list->Show(page->archiveCardCnt_, answer->userIdolCardList);
      });
  ShowIndicator(queued);
}

void Collection::CheckChangeDeck() {
  app::GameData& data = app::GameData::Instance();
  std::shared_ptr<LocalChangedCardDeck> copy = data.changedCardDeck;
  // A missing or empty copy holds no edits to send, so it is dropped and the next Show makes a new
  // one.
  if (DeckCount(copy.get()) == 0) {
    data.changedCardDeck = nullptr;
    return;
  }
  const auto user = User();
  const auto* stored = data._userInfo ? data._userInfo->userIdolCardDeckList.get() : nullptr;
  auto changedDecks = ChangedDecks(stored, copy->decks.get());
  // Two things count as a change: another selected deck or different deck contents. If the player
  // only switches from deck 1 to deck 2, changedDecks is empty but the send still happens, to
  // store the new id.
  const bool changed = copy->deckId != user->cardDeckId || !changedDecks->empty();
  if (!changed) {
    data.changedCardDeck = nullptr;
    return;
  }
  // The player record takes the deck's member ahead of the answer; OnSetIdolCardDeck puts the old
  // one back if the send fails.
  if (auto selected = changedDecks->FindById(copy->deckId)) user->memberId = selected->memberId;
  api::Client* client = api::Client::Instance();
  // The copy stays until the answer: a refused send keeps the edits for another try.
  sending_ = copy;
  const bool queued =
      client && client->SetIdolCardDeck(
                    copy->deckId, changedDecks.get(),
                    [self = engine::WeakRef<Collection>(this)](
                        api::RESULTTYPE result, const std::shared_ptr<api::Protocol>& protocol) {
                      if (Collection* page = self.Get()) {
                        page->OnSetIdolCardDeck(result, protocol);
                      } else {
                        // The page is gone, so only the indicator and the error dialog are left to
                        // handle.
                        HideIndicator();
                        if (result != api::RESULTTYPE::SUCCESS) ShowError(result, protocol);
                      }
                    });
  ShowIndicator(queued);
  // Treated like a failed send, so the player record is restored and the copy kept. The null
  // protocol means no error dialog appears.
  if (!queued) OnSetIdolCardDeck(api::RESULTTYPE::WWW_FAILED, nullptr);
}

void Collection::OnSetIdolCardDeck(api::RESULTTYPE result,
                                   const std::shared_ptr<api::Protocol>& protocol) {
  HideIndicator();
  app::GameData& data = app::GameData::Instance();
  // The copy that was sent is compared by pointer with the current one below: it is dropped only
  // if it is still the same object and the page is hidden.
  const auto sent = std::move(sending_);
  sending_ = nullptr;
  const auto user = User();
  if (result != api::RESULTTYPE::SUCCESS) {
    // The server kept the decks it had: so does the player record.
    user->memberId = backup_.memberId;
    user->oshiCard = backup_.oshiCard;
    if (user->intimacy) user->intimacy->level = backup_.intimacyLevel;
    if (protocol) ShowError(result, protocol);
    return;
  }
  // The answer refreshed the player record and the stored decks; a copy being edited again
  // (the page reopened meanwhile) stays.
  if (data.changedCardDeck == sent && !isShowed) data.changedCardDeck = nullptr;
  // The voice of the record's member is loaded only when no home card names a member of its own.
  if (!user->oshiIdolCardHome || user->oshiIdolCardHome->memberId <= 0) {
    if (auto* audio = content::AudioManager::Instance()) audio->LoadMemberVoice(user->memberId);
  }
}

void Collection::FollowFavourite() {
  // Runs every frame from Update and carries the selected deck's favourite into the player record
  // before the server knows of it.
  const auto deck = SelectedDeck(app::GameData::Instance().changedCardDeck.get());
  if (!deck || !deck->userIdolCardList) return;
  const auto user = User();
  const std::int64_t current = user->oshiCard ? user->oshiCard->cardSerialNo : 0;
  // Ends most frames early. With no favourite on either side both serials are 0 and nothing
  // happens.
  if (deck->oshiCardSerialNo == current) return;
  // A serial that is not among the deck's cards leaves the player record as it was.
  const auto card = deck->userIdolCardList->FindBySerialNo(deck->oshiCardSerialNo);
  if (!card) return;
  user->oshiCard = card;
  if (CollectionItem* tile = FindMemberTile(card->memberId)) {
    // The level shown belongs to the favourite's member, so it follows the new card, taken from
    // that member's tile.
    if (user->intimacy && tile->collection) user->intimacy->level = tile->collection->intimacyLevel;
  }
}

void Collection::LockChanges() {
  // Stored first, as the loop compares with it and Update uses it to notice the next change.
  homeLockMemberId = HomeMemberId();
  for (const auto& item : collectionItems) {
    CollectionItemBase* tile = item.Get();
    if (tile && tile->mstIdol) tile->ActiveLockIcon(tile->mstIdol->memberId == homeLockMemberId);
  }
}

void Collection::Update() {
  FollowFavourite();
  // The icons are redrawn only when the home card's member has changed and there are tiles to draw
  // on.
  if (!collectionItems.empty() && homeLockMemberId != HomeMemberId()) LockChanges();
}

}  // namespace dobon::cards
