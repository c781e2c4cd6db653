/*
 * Plays the experience gain of the selected deck after level-up records arrive, then shows evolved
 * cards. SetData creates a slot for each deck card that has a record, ExpUp starts the bars
 * together and counts them down, and the last one to finish triggers the caller's callback. Each
 * slot runs its own small state machine in Update, walking through the steps of its record.
 * SetData must come before ExpUp and Evolution, which work on the slots it created.
 */
#include "cards/card_deck_result.h"

#include <algorithm>

#include "app/game_data.h"
#include "app/master_data.h"
#include "app/user_data.h"
#include "app/user_info.h"
#include "app/utility.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/template_registry.h"
#include "ui/button_sound.h"
#include "ui/template_parts.h"

namespace dobon::cards {
namespace {

constexpr float kFramesPerSegment = 15.0f;
constexpr const char* kLevelUpSound = "se_010_05";

// Amount added per Update call. A distance of 300 gives 300 / 15 * 2 = 40, so the bar arrives on
// the 8th call; a distance of 6 would give 0.8 and is raised to 1. The pace follows the number of
// updates and not the elapsed time.
float StepOf(float distance) {
  return std::max(1.0f, distance / kFramesPerSegment * 2.0f);
}

}  // namespace

// ---------------------------------------------------------------- one slot

const std::vector<app::cardLevelUpInfo::CardLevelUp>& CardDeckItemResult::Steps() const {
  // The function returns a reference, so the empty case needs a vector that outlives the call.
  // Otherwise the reference points into info and is good only while info is held.
  static const std::vector<app::cardLevelUpInfo::CardLevelUp> kNone;
  return info && info->cardLevelUpList ? *info->cardLevelUpList : kNone;
}

void CardDeckItemResult::SetCardData(std::shared_ptr<app::mstIdolCard> master,
                                     std::shared_ptr<app::userIdolCard> deckCard,
                                     std::shared_ptr<const app::cardLevelUpInfo> record,
                                     std::function<void()> callback) {
  info = std::move(record);
  onFinish = std::move(callback);
  mstCard = std::move(master);
  ActiveOshiFrame(false);
  // A record without steps has nothing to run, like a card without a record.
  if (!info || !mstCard || Steps().empty()) {
    // Dropping the record makes Steps() empty and turns Evolution into a no-op for this slot. The
    // callback still runs, at once, so a caller waiting for it is not left hanging.
    info = nullptr;
    SetCardImg(DeckShowType::Type_Result);
    if (auto done = std::move(onFinish)) done();
    return;
  }
  index = 0;
  level = 0;
  exp_cur = exp_next = 0.0f;
  exp_max = 1.0f;
  // The slot fills a record of its own, since it shows the state before the gain and must not
  // write that into the deck's card. The id comes from the level-up record because the deck may
  // already hold the evolved card.
  auto card = std::make_shared<app::userIdolCard>();
  card->cardSerialNo = deckCard ? deckCard->cardSerialNo : 0;
  card->cardId = info->cardId;
  userCard = card;
  const auto& steps = Steps();
  level = steps[0].level;
  exp_cur = exp_next = static_cast<float>(steps[0].exp);
  exp_max = static_cast<float>(steps[0].maxExp);
  // Step 0 is the starting state and step 1 the first target on the same bar. With steps 40/100,
  // 100/100 and 30/120 the bar runs from 40 to 100, then the level changes and it runs from 0 to
  // 30 of 120. With a single step, start and target are equal and the run ends on its first
  // update.
  index = 1;
  if (steps.size() > 1) exp_next = static_cast<float>(steps[1].exp);
  exp_add = StepOf(exp_next - exp_cur);
  UpdateObjects();
  userCard->level = level;
  userCard->exp = steps[0].exp;
  userCard->suicidePctg = steps[0].suicidePctg;
  SetCardImg(DeckShowType::Type_Result);
  if (engine::GameObject* mark = goLevelUp.Get()) mark->SetActive(false);
  // IN passes to HALT on the next update, where the slot rests until ChangePhaseExpUp. isBusy
  // stays set through that rest and is cleared when FINISH is handled.
  phase = PHASE::IN;
  phase_wait = 0.0f;
  isBusy = true;
}

// Replaces the callback given to SetCardData; SetData passes none there, so nothing is lost.
void CardDeckItemResult::ChangePhaseExpUp(std::function<void()> callback) {
  onFinish = std::move(callback);
  phase = PHASE::EXP_UP;
}

// A maximum of 0 shows a full bar and avoids the division; otherwise 30 of 120 fills a quarter.
void CardDeckItemResult::UpdateObjects() {
  if (engine::Image* bar = imgExp.Get())
    bar->SetFillAmount(exp_max > 0.0f ? exp_cur / exp_max : 1.0f);
}

void CardDeckItemResult::Update() {
  // While a pause runs, the phase is not touched. The update in which the pause ends goes straight
  // on into the phase.
  if (phase_wait > 0.0f) {
    phase_wait -= static_cast<float>(GetEngine().GetClock().DeltaTime());
    if (phase_wait > 0.0f) return;
    phase_wait = 0.0f;
  }
  switch (phase) {
    case PHASE::IN:
      phase = PHASE::HALT;
      break;
    case PHASE::EXP_UP: {
      exp_cur += exp_add;
      if (exp_cur < exp_next) {
        UpdateObjects();
        return;
      }
      // The last addition can overshoot, for example 96 + 8 with a target of 100, so the value is
      // set to the target exactly.
      exp_cur = exp_next;
      ++index;
      const auto& steps = Steps();
      if (index < steps.size()) {
        const auto& step = steps[index];
        level = step.level;
        // Drawn before the new step's values are loaded, so the finished bar stays visible during
        // the pause. Resetting exp_cur first would show an empty bar instead.
        UpdateObjects();
        ChangeLevelUpText(step.level, step.suicidePctg);
        exp_cur = 0.0f;
        exp_next = static_cast<float>(step.exp);
        exp_add = StepOf(exp_next);
        exp_max = static_cast<float>(step.maxExp);
        // Switching off and on again gives the mark a fresh activation even when it is still on
        // from the previous level.
        if (engine::GameObject* mark = goLevelUp.Get()) {
          mark->SetActive(false);
          mark->SetActive(true);
        }
        ui::PlaySE(kLevelUpSound);
        phase_wait = 0.3f;
      } else {
        UpdateObjects();
        phase = PHASE::FINISH;
        phase_wait = 0.2f;
      }
      break;
    }
    case PHASE::FINISH: {
      // The state is settled before the callback runs, so the callback already sees a slot at
      // rest. It is called through a local copy, because it may start another run and thereby
      // replace onFinish while it is executing.
      phase = PHASE::HALT;
      if (engine::GameObject* mark = goLevelUp.Get()) mark->SetActive(false);
      isBusy = false;
      if (auto done = onFinish) done();
      break;
    }
    case PHASE::HALT:
      break;
  }
}

// Jumps to the evolved card without animating the bar. The serial number is carried over, as it is
// still the same owned card, and the previous master record stays when the new one cannot be
// found.
void CardDeckItemResult::Evolution() {
  if (!info || !info->evolveCardInfo) return;
  const auto& evolved = *info->evolveCardInfo;
  level = evolved.level;
  exp_cur = static_cast<float>(evolved.exp);
  exp_max = static_cast<float>(evolved.maxExp);
  UpdateObjects();
  if (auto list = app::MasterData::Instance().mstIdolCardList) {
    if (auto master = list->FindByCardId(evolved.cardId)) mstCard = master;
  }
  auto card = std::make_shared<app::userIdolCard>();
  card->cardSerialNo = userCard ? userCard->cardSerialNo : 0;
  card->cardId = evolved.cardId;
  card->level = evolved.level;
  card->exp = evolved.exp;
  card->suicidePctg = evolved.suicidePctg;
  userCard = card;
  SetCardImg(DeckShowType::Type_Result);
  if (engine::GameObject* mark = goLevelUp.Get()) mark->SetActive(false);
}

void CardDeckItemResult::OnDestroy() {
  onFinish = nullptr;
}

// ---------------------------------------------------------------- the deck

void CardDeckResult::SetData(std::shared_ptr<const app::cardLevelUpInfoList> list) {
  cardLevelUpInfos = std::move(list);
  deckCards.clear();
  if (!cardLevelUpInfos) return;
  const app::GameData& data = app::GameData::Instance();
  if (!data._userData || !data._userInfo || !data._userInfo->userIdolCardDeckList) return;
  auto deck = data._userInfo->userIdolCardDeckList->AtDeckId(data._userData->cardDeckId);
  if (!deck || !deck->userIdolCardList) return;
  const auto& masters = app::MasterData::Instance().mstIdolCardList;
  const std::int32_t homeCardId =
      data._userData->oshiIdolCardHome ? data._userData->oshiIdolCardHome->cardId : 0;
  std::size_t slot = 0;
  for (const auto& card : *deck->userIdolCardList) {
    // Counted before the skips below, so a card keeps its deck position: with the second place
    // empty, the third card still goes to node 2.
    const std::size_t at = slot++;
    if (!card || card->cardSerialNo == 0 || at >= goDeckItemUINode.size()) continue;
    auto master = masters ? masters->FindByCardId(card->cardId) : nullptr;
    if (!master) continue;
    // Example: the deck holds card 20, which grew from card 10. No record has id 20, but the
    // search by evolved id finds the one whose cardId is 10, and the slot starts out as card 10.
    auto record = cardLevelUpInfos->FindById(card->cardId);
    if (!record) {
      // The deck already holds the evolved card: the slot shows the card it grew from.
      record = cardLevelUpInfos->FindByEvolveId(card->cardId);
      if (!record) continue;
      master = masters->FindByCardId(record->cardId);
      if (!master) continue;
    }
    auto* item =
        app::Utility::Instantiate<CardDeckItemResult>(slotTemplate, goDeckItemUINode[at].Get());
    if (!item) continue;
    item->SetCardData(master, card, record, nullptr);
    // Has to follow SetCardData, which switches the favourite's frame off.
    item->ActiveOshiFrame(card->cardSerialNo == deck->oshiCardSerialNo);
    item->ActiveLockIcon(homeCardId != 0 && master->cardId == homeCardId);
    deckCards.emplace_back(item);
  }
}

void CardDeckResult::ExpUp(std::function<void()> callback) {
  onFinish = std::move(callback);
  isFinish = false;
  finishCnt = 0;
  // A slot's callback may come after the deck has been destroyed; the weak reference then yields
  // nothing and the call is dropped.
  engine::WeakRef<CardDeckResult> self(this);
  for (const auto& each : deckCards) {
    CardDeckItemResult* slot = each.Get();
    // Only slots whose bar starts are waited for.
    if (!slot || !slot->CanGrow()) continue;
    // Slots finish in a later Update and not inside this loop, so the count is complete before the
    // first one is taken off.
    ++finishCnt;
    slot->ChangePhaseExpUp([self] {
      if (CardDeckResult* deck = self.Get()) deck->OnExpUpFinish();
    });
  }
  // With nothing to wait for, the callback runs before ExpUp returns.
  if (finishCnt == 0) {
    isFinish = true;
    if (auto done = std::move(onFinish)) done();
  }
}

// With three running slots the count goes 3, 2, 1, 0 and the callback runs at 0. It is moved out
// first, so it runs once and may itself call ExpUp again.
void CardDeckResult::OnExpUpFinish() {
  if (isFinish) return;
  if (--finishCnt <= 0) {
    isFinish = true;
    if (auto done = std::move(onFinish)) done();
  }
}

// Matches by the id before evolution, as kept in the slot's own record, and changes the first
// matching slot only. A record without a slot has no effect.
void CardDeckResult::Evolution(const app::cardLevelUpInfo& record) {
  for (const auto& each : deckCards) {
    CardDeckItemResult* slot = each.Get();
    if (slot && slot->info && slot->info->cardId == record.cardId) {
      slot->Evolution();
      return;
    }
  }
}

namespace {

bool BuildResultSlot(engine::GameObject& root) {
  using ui::template_parts::Child;
  constexpr engine::Vec2 kSize{110.0f, 160.0f};
  engine::RectTransform::Of(root)->SetCentered(kSize);
  // Scene data is set before the slot wakes.
  root.SetActive(false);
  auto* slot = root.AddComponent<CardDeckItemResult>();
  BuildSlotParts(root, *slot, kSize);
  slot->goGage = &SlotMark(root, "goGage", {100.0f, 8.0f}, {0.0f, -68.0f});
  slot->goGage.Get()->GetComponent<engine::Image>()->SetColor({0.2f, 0.22f, 0.3f, 1.0f});
  slot->goGage.Get()->SetActive(true);
  // The bar is a child of the gauge with the same size, so the gauge's dark image shows through as
  // the unfilled part.
  slot->imgExp = Child(*slot->goGage.Get(), "imgExp", {100.0f, 8.0f}).AddComponent<engine::Image>();
  slot->imgExp.Get()->SetColor({0.4f, 0.8f, 1.0f, 1.0f});
  slot->goLevelUp = &SlotMark(root, "goLevelUp", {80.0f, 30.0f}, {0.0f, 70.0f});
  root.SetActive(true);
  return true;
}

}  // namespace

// Must run before SetData creates slots from this template; until then copies fail and SetData
// skips those cards.
void RegisterCardDeckResultTemplates() {
  engine::TemplateRegistry::Register(CardDeckResult::kSlotTemplate, BuildResultSlot);
}

}  // namespace dobon::cards
