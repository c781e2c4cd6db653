#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/records/member_records.h"
#include "engine/button.h"
#include "engine/dropdown.h"
#include "engine/game_object.h"
#include "engine/text.h"
#include "engine/weak_ref.h"
#include "ui/abstract_popup.h"
#include "ui/common_card.h"

namespace dobon::checker {

using CardPtr = std::shared_ptr<app::mstIdolCard>;

// One card of the card-list popup: its picture and a line under it.
class CardCheckerListElement : public engine::Component {
 public:
  static constexpr const char* cardDataFormat =
      "<color=#{0}>{1}</color>\n<color=#FFFFFFFF>{2}</color>";

  // Scene data.
  engine::WeakRef<engine::GameObject> cardNode;
  std::string cardTemplate;
  engine::WeakRef<engine::Text> txtData;

  engine::WeakRef<ui::Common_Card> common_card;
  CardPtr mstCard;
  std::function<void(CardPtr)> onCardInfo;

  void SetCardData(CardPtr card, std::function<void(CardPtr)> onInfo);
};

// The member's normal or evolved cards in a list, with a filter by bonus period.
class CardCheckerList : public ui::AbstractPopup {
 public:
  static constexpr const char* kShowAll = "全て表示";

  // Scene data.
  engine::WeakRef<engine::GameObject> goParent;
  std::string elementTemplate;
  std::string infoTemplate;
  engine::WeakRef<engine::Dropdown> dropFilter;

  std::vector<engine::WeakRef<CardCheckerListElement>> cardItems;
  std::vector<CardPtr> mstIdolCards;
  std::shared_ptr<app::mstIdolMember> mst;

  void Show(std::shared_ptr<app::mstIdolMember> member, bool isNormal);
  void SetFilter();
  void OnRefineCards(engine::Dropdown& list);
  void ShowCardInfo(const CardPtr& card);
  void OnClose() { Close(); }
};

// One card in detail: picture, name, id, how it is had and its bonus period, with the card
// before evolution, the full-size view and stepping through a sequence of cards.
class CardCheckerInfo : public ui::AbstractPopup {
 public:
  static constexpr const char* expFormat =
      "<color=#533700FF>{0}</color> <color=#8E7556FF>/ {1}</color>";

  // Scene data.
  engine::WeakRef<engine::GameObject> cardNode;
  std::string cardTemplate;
  engine::WeakRef<engine::Text> txtName;
  engine::WeakRef<engine::Text> txtLevel;
  engine::WeakRef<engine::Text> txtPctg;
  engine::WeakRef<engine::Text> txtExp;
  engine::WeakRef<engine::Text> txtCardGet;
  engine::WeakRef<engine::Text> txtSkillPeriod;
  engine::WeakRef<engine::GameObject> btnBefore;
  engine::WeakRef<engine::GameObject> btnAfter;
  std::string cardViewTemplate;
  engine::WeakRef<engine::GameObject> goDark;

  engine::WeakRef<ui::Common_Card> common_card;
  CardPtr mst;
  std::vector<CardPtr> mstIdolCards;
  std::int32_t mstIndex = 0;

  void Show(CardPtr card, std::vector<CardPtr> sequence);
  void SetCardInfo();
  void OnCardBefore();
  void OnCardAfter();
  void OnCardZoom();
  void OnCardChange(bool isNext);
  void OnClose();
};

// "{0}", "{1}", ... of the format replaced by the arguments in order.
std::string FormatText(std::string format, const std::vector<std::string>& args);

}  // namespace dobon::checker
