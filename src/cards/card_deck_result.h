#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/records/gacha_records.h"
#include "cards/deck_slot_item_base.h"
#include "engine/weak_ref.h"

namespace dobon::engine {
class Image;
}

namespace dobon::cards {

// One slot of the played deck after a match: its experience bar runs through the growth steps
// the server granted, with a level-up mark at each new level.
class CardDeckItemResult : public CardDeckItemBase {
 public:
  enum class PHASE { IN = 0, EXP_UP = 1, FINISH = 2, HALT = 3 };

  engine::WeakRef<engine::Image> imgExp;
  engine::WeakRef<engine::GameObject> goLevelUp;

  std::shared_ptr<const app::cardLevelUpInfo> info;
  PHASE phase = PHASE::HALT;
  float phase_wait = 0.0f;
  bool isBusy = false;
  std::size_t index = 0;
  int32_t level = 0;
  float exp_cur = 0.0f;
  float exp_next = 0.0f;
  float exp_add = 1.0f;
  float exp_max = 1.0f;
  std::function<void()> onFinish;

  void SetCardData(std::shared_ptr<app::mstIdolCard> master,
                   std::shared_ptr<app::userIdolCard> deckCard,
                   std::shared_ptr<const app::cardLevelUpInfo> record,
                   std::function<void()> callback);
  void ChangePhaseExpUp(std::function<void()> callback);
  void Evolution();
  void UpdateObjects();
  // The slot has a master card and a growth record, so its bar can run.
  bool CanGrow() const { return mstCard && info; }

 protected:
  void Update() override;
  void OnDestroy() override;
  void OnSelectCard(std::shared_ptr<app::mstIdolCard>) override {}
  void OnLoadCardImage() override {}
  void OnLongTapCard(std::shared_ptr<app::mstIdolCard>) override {}

 private:
  const std::vector<app::cardLevelUpInfo::CardLevelUp>& Steps() const;
};

// The played deck's five slots after a match, with each card's growth.
class CardDeckResult : public engine::Component {
 public:
  static constexpr const char* kSlotTemplate = "CardDeckItemResult";
  std::string slotTemplate = kSlotTemplate;
  std::vector<engine::WeakRef<CardDeckItemResult>> deckCards;
  std::array<engine::WeakRef<engine::GameObject>, 5> goDeckItemUINode;
  std::shared_ptr<const app::cardLevelUpInfoList> cardLevelUpInfos;
  std::function<void()> onFinish;
  int32_t finishCnt = 0;
  bool isFinish = false;

  // Builds a slot for every card of the played deck that has a growth record.
  void SetData(std::shared_ptr<const app::cardLevelUpInfoList> list);
  // Runs every slot's bar; the callback runs once all have finished (at once without any).
  void ExpUp(std::function<void()> callback);
  // Switches the slot of that record to its evolved card.
  void Evolution(const app::cardLevelUpInfo& record);

 private:
  void OnExpUpFinish();
};

// The result slot's template.
void RegisterCardDeckResultTemplates();

}  // namespace dobon::cards
