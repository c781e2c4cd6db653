#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/game_data.h"
#include "app/records/card_records.h"
#include "app/records/goods_records.h"
#include "app/records/member_records.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/text.h"
#include "engine/weak_ref.h"
#include "net/api/result_type.h"

namespace dobon::cards {

class CardDeckUI;

// A tile of the collection page: one member's cards, or the archive of graduated members.
class CollectionItemBase : public engine::Component {
 public:
  engine::WeakRef<engine::GameObject> goLock;   // may be absent
  std::shared_ptr<app::mstIdolMember> mstIdol;  // none for the archive tile
  std::int32_t userCnt = 0;
  bool isArchive = false;

  void ActiveLockIcon(bool b);
};

// A member's tile: name, picture, owned cards per rarity class and the new mark.
class CollectionItem : public CollectionItemBase {
 public:
  using OnClickDelegate = std::function<void(std::shared_ptr<app::mstIdolMember>)>;
  static constexpr const char* folderMemberPath = "iconMemberList";
  static constexpr const char* fileMember = "photo_main_text_{0}_s";

  engine::WeakRef<engine::Image> imgMember;
  engine::WeakRef<engine::Text> txtName;
  std::array<engine::WeakRef<engine::Text>, 5> txtStocks;
  engine::WeakRef<engine::GameObject> goNew;
  std::shared_ptr<app::userCollection> collection;
  bool hasNew = false;
  OnClickDelegate onClick;
  std::string memberPicture;  // the picture's name in the member folder

  std::int32_t mstCnt() const { return collection ? collection->mstCardCnt : 0; }
  void SetData(std::shared_ptr<app::userCollection> entry, OnClickDelegate callback);
  void OnClick();
  // The counters of the five rarity classes.
  std::array<std::int32_t, 5> stocks{};

 protected:
  void Awake() override;
  void OnDestroy() override { onClick = nullptr; }
};

class CollectionArchiveItem : public CollectionItemBase {
 public:
  std::function<void()> onClick;
  void SetData(std::int32_t count, std::function<void()> callback);
  void OnClick();

 protected:
  void OnDestroy() override { onClick = nullptr; }
};

// One team's group of member tiles, foldable.
class CollectionItemGroup : public engine::Component {
 public:
  static constexpr const char* folderTeamPath = "iconTeam";
  engine::WeakRef<engine::Image> imgTeam;
  // The team pictures: team t shows entry t - 1.
  std::vector<std::string> spTeams;
  engine::WeakRef<engine::GameObject> itemParent;
  engine::WeakRef<engine::GameObject> goArrow;
  std::string itemTemplate = "CollectionItem";
  std::int32_t team = 0;
  CollectionItem::OnClickDelegate onClick;
  bool isShowMembers = true;

  void SetCollectionItem(std::int32_t teamType,
                         const std::vector<std::shared_ptr<app::userCollection>>& entries,
                         std::vector<engine::WeakRef<CollectionItemBase>>& items,
                         CollectionItem::OnClickDelegate callback);
  void IsShowMembers(bool b);
  void OnClickTitle();

 protected:
  void OnDestroy() override { onClick = nullptr; }
};

// The collection page of the menu scene: the members by team with their card counts, the
// archive tile and the deck editor. It holds the working copy of the player's card decks from
// opening to leaving and sends the decks that changed when it is left. A refused send keeps the
// edits (the copy stays for the next opening) and puts the player record back as it was.
class Collection : public engine::Component {
 public:
  // Scene data.
  std::vector<std::int32_t> teamTypes{1, 2, 3, 4, 5};
  engine::WeakRef<engine::GameObject> goParent;
  std::string groupTemplate = "CollectionItemGroup";
  std::string archiveTemplate = "CollectionArchiveItem";
  std::string cardListTemplate = "CardList";
  std::string cardListArchiveTemplate = "CardListArchive";
  engine::WeakRef<CardDeckUI> cardDeckUI;

  // State.
  std::vector<engine::WeakRef<CollectionItemGroup>> collectionItemGroups;
  std::vector<engine::WeakRef<CollectionItemBase>> collectionItems;
  bool isShowed = false;
  std::int32_t homeLockMemberId = 0;

  static Collection* Instance();

  void Show(bool active);
  // The deck editor stepped to another deck (an id from 1); ids outside the copy choose none.
  void ChangeDeckId(std::int32_t deckId);
  // The card list closed: the editor draws the current deck again.
  void ChangeDeck();
  void OnShowCardInfo(std::shared_ptr<app::userIdolCard> card);
  void OnSelectCollectionItem(std::shared_ptr<app::mstIdolMember> member);
  void OnSelectArchiveCollectionItem();

  // A send of the decks is waiting for its answer.
  bool isSending() const { return sending_ != nullptr; }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // What the page changes of the player record while it is open, to put back after a refusal.
  struct RecordBackup {
    std::int32_t memberId = 0;
    std::shared_ptr<app::userIdolCard> oshiCard;
    std::int32_t intimacyLevel = 0;
  };

  void OnCollection(api::RESULTTYPE result, const std::shared_ptr<api::Protocol>& protocol);
  void CheckChangeDeck();
  void OnSetIdolCardDeck(api::RESULTTYPE result, const std::shared_ptr<api::Protocol>& protocol);
  void LockChanges();
  void FollowFavourite();
  CollectionItem* FindMemberTile(std::int32_t memberId) const;

  std::map<std::int32_t, std::int32_t> intimacyLevels_;
  std::int32_t archiveCardCnt_ = 0;
  RecordBackup backup_;
  std::shared_ptr<app::GameData::LocalChangedCardDeck> sending_;  // the copy in flight
};

}  // namespace dobon::cards
