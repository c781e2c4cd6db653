#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/records/card_records.h"
#include "app/records/goods_records.h"
#include "app/records/member_records.h"
#include "cards/card_deck_rules.h"
#include "engine/audio_clip.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/text.h"
#include "engine/toggle.h"
#include "engine/weak_ref.h"
#include "ui/abstract_popup.h"
#include "ui/common_card.h"
#include "ui/common_member_info.h"

namespace dobon::cards {

// One card of a card list: an owned card with its level and support percentage, or the season
// card back of a card not owned; the set mark when a deck of the working copy holds it.
class CardItem : public engine::Component {
 public:
  using OnClickDelegate = std::function<void(std::shared_ptr<app::userIdolCard>)>;
  static constexpr const char* cardDataFormat =
      "<color=#{0}>{1}</color>\n<color=#FFFFFFFF>{2}</color>";
  static constexpr const char* defaultColor = "FFFFFFFF";
  static constexpr const char* maxColor = "FFF000FF";
  static constexpr const char* cardLevelMax = "MAX";
  static constexpr const char* seasonFormat = "Season {0}";

  static constexpr const char* kCardBackFolder = "cardList";

  engine::WeakRef<engine::GameObject> cardNode;
  std::string cardTemplate = "CardItem_Card";
  engine::WeakRef<ui::Common_Card> common_card;
  engine::WeakRef<engine::GameObject> goLock;  // may be absent
  engine::WeakRef<engine::GameObject> imgSet;
  engine::WeakRef<engine::GameObject> goTextParent;
  engine::WeakRef<engine::Text> txtData;
  engine::WeakRef<engine::Image> imgCardBack;
  engine::WeakRef<engine::Text> txtSeseason;
  std::string cardBack;  // the local sprite of the card back asked for ("season<n>")

  std::shared_ptr<app::mstIdolCard> mstCard;
  std::shared_ptr<app::userIdolCard> userCard;  // none when not owned
  OnClickDelegate onClick;

  void SetCardData(std::shared_ptr<app::mstIdolCard> mst, std::shared_ptr<app::userIdolCard> user,
                   bool isSet, OnClickDelegate callback);
  // A tap on the tile's picture.
  void OnSelectCard();
  void ActiveSetFrame(bool b);
  void ActiveLockIcon(bool b);
  bool IsOwned() const { return userCard && userCard->cardSerialNo != 0; }

  // The tile's text of an owned card: level (or MAX) and support percentage.
  static std::string CardDataText(const app::mstIdolCard* mst, const app::userIdolCard& card);

 protected:
  void Awake() override;
  void OnDestroy() override { onClick = nullptr; }
};

// The sort popup of the card list: one row per sort key, the key in force marked.
class CardListSort : public ui::AbstractPopup {
 public:
  using OnSortDelegate = std::function<void(
      std::string condition, std::shared_ptr<std::vector<std::shared_ptr<app::userIdolCard>>>)>;

  engine::WeakRef<engine::GameObject> goParent;
  std::string condition;
  std::vector<std::shared_ptr<app::userIdolCard>> userIdolCardList;
  OnSortDelegate onSort;

  void ShowSort(std::string inForce, std::vector<std::shared_ptr<app::userIdolCard>> cards,
                OnSortDelegate callback);
  // A row's index; an index outside the rows closes the popup as its close button does.
  void Sort(int type);
  void OnClose();

 protected:
  void OnDestroy() override { onSort = nullptr; }

 private:
  void Finish(std::string chosen,
              std::shared_ptr<std::vector<std::shared_ptr<app::userIdolCard>>> sorted);
};

// The card list of one member: every card of the member, owned or not, sortable, with the
// owned ones opening their details, from which the player sets the card into the current deck
// of the working copy or takes it out. The footer's page buttons stay blocked while it lives.
class CardList : public ui::AbstractPopup {
 public:
  using OnFinishDelegate = std::function<void()>;

  static constexpr std::int32_t voiceId = 3;

  engine::WeakRef<engine::GameObject> goMemberInfo;
  std::string memberInfoTemplate = "CardListMemberInfo";
  engine::WeakRef<ui::Common_MemberInfo> commonMemberInfo;
  engine::WeakRef<engine::Text> txtMyCardCnt;
  engine::WeakRef<engine::Text> txtTotalCardCnt;
  engine::WeakRef<engine::GameObject> goNotHave;
  engine::WeakRef<engine::GameObject> goParent;
  engine::WeakRef<engine::Text> txtSortCategory;
  engine::WeakRef<engine::GameObject> goDark;
  engine::WeakRef<engine::Toggle> tglFilter;
  std::string cardItemTemplate = "CardItem";
  std::string sortTemplate = "CardListSort";

  std::vector<engine::WeakRef<CardItem>> cardItems;
  OnFinishDelegate onFinish;
  std::shared_ptr<app::mstIdolMember> mstIdol;
  std::vector<std::shared_ptr<app::mstIdolCard>> mstIdolCards;
  bool hasNew = false;
  bool notHave = false;
  std::shared_ptr<app::userIdolCardList> userCardList;
  std::shared_ptr<app::Intimacy> intimacy;
  std::int32_t cardId = 0;
  engine::AudioClipPtr clipInfo;  // the member's voice once loaded
  std::string voiceBundleName;

  void Show(std::shared_ptr<app::mstIdolMember> member, std::int32_t ownedCnt,
            std::int32_t totalCnt, std::shared_ptr<app::userIdolCardList> cards,
            std::shared_ptr<app::Intimacy> memberIntimacy, OnFinishDelegate callback);
  void OnFilter(bool on);
  void OnShowSort();
  void OnClose();
  void Close() override;
  // The member panel's voice and reward buttons.
  void OnTapMember();
  void OnTapIncentive();
  // The card detail popup's end: the card's serial (set), 0 (removed) or −1 (closed).
  void OnCardInformationFinish(const std::shared_ptr<app::userIdolCard>& card, std::int64_t value);
  // The tiles shown, in order.
  std::vector<CardItem*> ShownItems() const;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void UpdateCardList(const std::vector<std::shared_ptr<app::userIdolCard>>& cards);
  void ShowCard();
  void SetLockIcon();
  void RefreshSetMarks();
  void OnSelectCardItem(std::shared_ptr<app::userIdolCard> card);
  void OnSorted(std::string condition,
                std::shared_ptr<std::vector<std::shared_ptr<app::userIdolCard>>> sorted);
  void Finish(bool callBack);
  void LoadVoice();
  void StopVoice();
  void ReleaseVoice();
  std::shared_ptr<app::mstIdolCard> MasterOf(std::int32_t cardId) const;

  engine::WeakRef<ui::AbstractPopup> detail_;
};

// The archive list: the owned cards of graduated members, without sorting or deck changes.
class CardListArchive : public ui::AbstractPopup {
 public:
  engine::WeakRef<engine::GameObject> goParent;
  engine::WeakRef<engine::Text> txtMyCardCnt;
  engine::WeakRef<engine::Text> txtTotalCardCnt;
  engine::WeakRef<engine::GameObject> goNothing;  // may be absent
  std::string cardItemTemplate = "CardItem";
  std::vector<engine::WeakRef<CardItem>> cardItems;

  void Show(std::int32_t count, std::shared_ptr<app::userIdolCardList> cards);
  void OnClose();
};

}  // namespace dobon::cards
