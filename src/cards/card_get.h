#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/records/card_records.h"
#include "app/records/gacha_records.h"
#include "engine/component.h"
#include "engine/weak_ref.h"
#include "ui/abstract_popup.h"
#include "ui/common_card.h"

namespace dobon::engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace dobon::engine

namespace dobon::cards {

class CardEvolution;

// One card of the obtained-cards popup: its picture, level, support percentage and an
// experience bar that runs through the card's growth steps.
class CardGetItem : public engine::Component {
 public:
  enum class PHASE { IN = 0, EXP_UP = 1, FINISH = 2, HALT = 3 };
  using OnSelect = std::function<void(std::shared_ptr<app::userIdolCard>)>;

  std::string levelFormat = "{0} / {1}";
  engine::WeakRef<engine::GameObject> cardNode;
  std::string cardTemplate = ui::kCommonCardTemplate;
  engine::WeakRef<ui::Common_Card> common_card;
  std::shared_ptr<app::userIdolCard> idolCard;
  engine::WeakRef<engine::GameObject> goNew;
  engine::WeakRef<engine::Image> imgExp;
  engine::WeakRef<engine::GameObject> lv_txt;
  engine::WeakRef<engine::Text> lv_num;
  engine::WeakRef<engine::GameObject> lv_max;
  engine::WeakRef<engine::Text> sp_num;
  engine::WeakRef<engine::GameObject> goLevelUp;
  std::shared_ptr<const app::cardLevelUpInfo> info;
  std::shared_ptr<app::mstIdolCard> mst;
  OnSelect onSelect;
  PHASE phase = PHASE::HALT;
  float phase_wait = 0.0f;
  bool isBusy = false;
  std::size_t index = 0;
  int32_t level = 0;
  float sp = 0.0f;
  float exp_cur = 0.0f;
  float exp_next = 0.0f;
  float exp_add = 1.0f;
  float exp_max = 1.0f;
  bool forceSkip = false;

  void SetCardData(std::shared_ptr<const app::cardLevelUpInfo> record, OnSelect select);
  void Evolution();
  void UpdateObjects();
  void OnShowInformation(std::shared_ptr<app::mstIdolCard> tapped);
  // The number of growth steps of the record.
  std::size_t StepCount() const;

 protected:
  void Update() override;
  void OnDestroy() override { onSelect = nullptr; }
};

// The obtained-cards popup after a draw or a present claim: every card of the growth list with
// its bar, then each evolution in list order; the close button appears at the end.
class CardGet : public ui::AbstractPopup {
 public:
  enum class PHASE { IN = 0, EXP_UP = 1, EVOLUTION = 2, FINISH = 3, HALT = 4 };

  engine::WeakRef<engine::GameObject> goParent;
  std::string itemTemplate = "CardGetItem";
  std::string evolutionTemplate = "CardEvolution";
  engine::WeakRef<CardEvolution> cardEvolution;
  engine::WeakRef<engine::Button> btn_close;
  engine::WeakRef<engine::GameObject> masking;
  std::vector<engine::WeakRef<CardGetItem>> cards;
  ui::OnOkDelegate onFinish;
  PHASE phase = PHASE::HALT;
  float phase_wait = 0.0f;
  std::size_t evol_index = 0;
  bool skiped = false;

  void Show(std::shared_ptr<app::cardLevelUpInfoList> list, ui::OnOkDelegate finish);
  void OnSkip();
  void OnClose();
  void ShowCardInfo(std::shared_ptr<app::userIdolCard> card);

 protected:
  void Update() override;
  void OnDestroy() override { onFinish = nullptr; }

 private:
  void NextEvolution();
};

// The popup's templates ("CardGet", "CardGetList" and a row) and its entry among the obtained
// screens.
void RegisterCardGetScreens();

}  // namespace dobon::cards
