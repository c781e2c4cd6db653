#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/records/member_records.h"
#include "engine/component.h"
#include "engine/dropdown.h"
#include "engine/game_object.h"
#include "engine/weak_ref.h"
#include "tools/card_checker/member_chooser.h"
#include "tools/card_checker/ordered_options.h"
#include "tools/card_checker/voice_checker.h"
#include "ui/common_card.h"

namespace dobon::checker {

class CardCheckerMenu;

// Scene names of the tool and of the app's menu, loaded at once (no curtain).
inline constexpr const char* kBrowserScene = "Checker_Out";
inline constexpr const char* kReplayScene = "Checker_In";
inline constexpr const char* kMenuScene = "menu";

// Template names of the browser scene's popups and card pictures.
inline constexpr const char* kCardInfoTemplate = "CardCheckerInfo";
inline constexpr const char* kCardListTemplate = "CardCheckerList";
inline constexpr const char* kCardListElementTemplate = "CardCheckerListElement";
inline constexpr const char* kCheckerCardTemplate = "CardChecker_Card";
inline constexpr const char* kIconBrowserTemplate = "CheckerIconSelect";
inline constexpr const char* kSyougouBrowserTemplate = "CheckerSyougouSelect";
inline constexpr const char* kSyutampBrowserTemplate = "CheckerSyutampSelect";
inline constexpr const char* kGoodsBrowserTemplate = "CheckerGoodsSelect";

// A card that counts as normal (odd rarity) or as evolved (even rarity, zero included).
bool IsNormalCard(const app::mstIdolCard& card);
bool IsEvolvedCard(const app::mstIdolCard& card);
// The member's cards in table order.
std::vector<std::shared_ptr<app::mstIdolCard>> CardsOf(std::int32_t memberId);

// The browser scene's controller: it makes the bundles already on the device known to the
// loader, then builds the member list and shows the first member.
class CardChecker : public engine::Component {
 public:
  static constexpr const char* assetVerssionFile = "AssetVersion.json";

  // Scene data.
  engine::WeakRef<CardCheckerMenu> cardCheckerMenu;
  engine::WeakRef<ui::Common_Card> common_card;
  bool isShowMenu = true;

  // The stored version list and the bundle files of the device, handed to the bundle registry.
  static void LocalAssetVerssionLoad();
  void OnShowMenu();
  void OnChangeScene();
  void OnClickTitle();

 protected:
  void Start() override;
};

// The member and card panel of the browser scene.
class CardCheckerMenu : public engine::Component, public MemberChooser {
 public:
  using Card = std::shared_ptr<app::mstIdolCard>;

  // Scene data.
  engine::WeakRef<CardChecker> cardChecker;
  engine::WeakRef<engine::Dropdown> d_member;
  engine::WeakRef<engine::Dropdown> d_Card;
  engine::WeakRef<VoiceChecker> voiceChecker;
  engine::WeakRef<engine::GameObject> goMenuList;

  OrderedOptions<Card> dicCard;

  // "<id>_<name>", or the red graduation mark and the name for a graduated member.
  static std::string MemberOptionText(const app::mstIdolMember& member);
  // The option texts of cards in order: a name taken already gets " : " and a counter that
  // rises with every such repeat.
  static std::vector<std::pair<std::string, Card>> CardOptions(const std::vector<Card>& cards);

  void SetMemberList();
  void SetMember(const Member& member);
  void SetCardList(const Member& member);
  void OnChangeMember(engine::Dropdown& list);
  void OnListMemberChange(bool isNext);
  void OnSelectMember();
  void OnSelectCard();
  void OnPrevious() { StepCard(-1); }
  void OnNext() { StepCard(1); }
  void OnCardInfo();
  void OnCardList(bool isNormal) { ShowList(isNormal); }
  void ShowList(bool isNormal);
  void OnShowIcon() { ShowBrowser(kIconBrowserTemplate); }
  void OnShowSyougou() { ShowBrowser(kSyougouBrowserTemplate); }
  void OnShowSyutamp() { ShowBrowser(kSyutampBrowserTemplate); }
  void OnShowGoods() { ShowBrowser(kGoodsBrowserTemplate); }
  void IsShowMenu(bool isShow);

  // The member's title call from the built-in resources.
  static void PlayTitleCall(std::int32_t memberId);

 private:
  void StepCard(int step);
  void ShowCard(const Card& card);
  void ShowBrowser(const char* templateName);
};

}  // namespace dobon::checker
