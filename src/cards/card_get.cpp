/*
 * Shows obtained cards as a grid of rows whose experience bars run by themselves, then plays the
 * evolutions one after another and at last offers the close button. Both classes are small state
 * machines driven by Update, with phase_wait as the pause before the next phase runs. The popup
 * polls isBusy on its rows to learn when the bars are done, and halts itself while an evolution
 * popup is open; that popup's callback starts it again. A row walks through the growth steps of
 * its record, the first step being the state before the growth.
 */
#include "cards/card_get.h"

#include <algorithm>
#include <cstdio>

#include "app/master_data.h"
#include "app/utility.h"
#include "cards/card_evolution.h"
#include "engine/button.h"
#include "engine/engine.h"
#include "engine/grid_layout_group.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/template_registry.h"
#include "engine/text.h"
#include "ui/button_sound.h"
#include "ui/common_card.h"
#include "ui/menu_popup.h"
#include "ui/obtained_screens.h"
#include "ui/template_parts.h"
#include "ui/text_format.h"

namespace dobon::cards {
namespace {

constexpr int32_t kMaxLevelShown = 99;
constexpr float kFramesPerSegment = 15.0f;
constexpr const char* kLevelUpSound = "se_010_05";

// The amount added to a bar per update, not per second. A distance of 30 gives 4, so the bar
// arrives after 8 updates; a distance of 5 would give 0.67 and is raised to 1. The minimum also
// keeps a distance of 0 moving on.
float StepOf(float distance) {
  return std::max(1.0f, distance / kFramesPerSegment * 2.0f);
}

void SetShown(const engine::WeakRef<engine::GameObject>& object, bool on) {
  if (engine::GameObject* o = object.Get()) o->SetActive(on);
}

// A percentage in its shortest general form.
std::string Shortest(float value) {
  char text[32];
  // %g drops trailing zeros and keeps six significant digits: 2.5 prints as "2.5" and 3.0 as "3".
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

// Counts a phase wait down; true once it has run out.
bool WaitOver(float& wait, float dt) {
  // With no wait set, the phase runs in the same update. A wait of 0.3 with frames of 0.2 returns
  // false once, then true; the overshoot is dropped, not carried into the next wait.
  if (wait <= 0.0f) return true;
  wait -= dt;
  if (wait > 0.0f) return false;
  wait = 0.0f;
  return true;
}

}  // namespace

// ---------------------------------------------------------------- one row

std::size_t CardGetItem::StepCount() const {
  // A missing record or list counts as zero steps, so a comparison with this count also guards
  // access to the list.
  return info && info->cardLevelUpList ? info->cardLevelUpList->size() : 0;
}

void CardGetItem::SetCardData(std::shared_ptr<const app::cardLevelUpInfo> record, OnSelect select) {
  info = std::move(record);
  onSelect = std::move(select);
  level = 0;
  sp = 0.0f;
  exp_cur = exp_next = 0.0f;
  index = 0;
  exp_max = 1.0f;
  // Step 0 is the starting state and step 1 the first target, which index then points to. With a
  // single step, target and start are equal, and the first EXP_UP update ends the run.
  if (StepCount() > 0) {
    const auto& steps = *info->cardLevelUpList;
    level = steps[0].level;
    sp = steps[0].suicidePctg;
    exp_cur = exp_next = static_cast<float>(steps[0].exp);
    exp_max = static_cast<float>(steps[0].maxExp);
    index = 1;
    if (steps.size() > 1) exp_next = static_cast<float>(steps[1].exp);
  }
  exp_add = StepOf(exp_next - exp_cur);
  UpdateObjects();
  const auto& masters = app::MasterData::Instance().mstIdolCardList;
  // A card missing from the master table gets no picture, but its row still runs its bar and
  // reports its end.
  mst = info && masters ? masters->FindByCardId(info->cardId) : nullptr;
  if (mst && cardNode.Get()) {
    if (auto* card = app::Utility::Instantiate<ui::Common_Card>(cardTemplate, cardNode.Get())) {
      common_card = card;
      engine::WeakRef<CardGetItem> self(this);
      card->SetCardData(mst,
                        [self](std::shared_ptr<app::mstIdolCard> tapped) {
                          if (CardGetItem* row = self.Get())
                            row->OnShowInformation(std::move(tapped));
                        },
                        {}, {});
    }
  }
  // The record handed to the information popup is taken from the last step, so a tap shows the
  // final level even if the bar has not got there.
  idolCard = std::make_shared<app::userIdolCard>();
  if (info) {
    idolCard->cardId = info->cardId;
    idolCard->isNew = info->isNew;
    if (StepCount() > 0) {
      const auto& last = info->cardLevelUpList->back();
      idolCard->level = last.level;
      idolCard->exp = last.exp;
      idolCard->suicidePctg = last.suicidePctg;
    }
  }
  SetShown(goNew, idolCard->isNew);
  SetShown(goLevelUp, false);
  phase = PHASE::IN;
  phase_wait = 0.0f;
  // Set here and not in the first Update, so that the popup cannot take the row for finished
  // before it has started.
  isBusy = true;
  forceSkip = false;
}

void CardGetItem::UpdateObjects() {
  // A maximum of 0 is drawn as a full bar, which also avoids dividing by zero.
  if (engine::Image* bar = imgExp.Get())
    bar->SetFillAmount(exp_max > 0.0f ? exp_cur / exp_max : 1.0f);
  if (engine::Text* text = sp_num.Get()) text->SetText(Shortest(sp) + "％");
  // True from level 99 on: the mark lv_max then replaces both the number and its label. At 98 the
  // text is still "98 / 99".
  const bool atMax = level > kMaxLevelShown - 1;
  if (engine::Text* text = lv_num.Get()) {
    if (!atMax)
      text->SetText(
          ui::FillText(levelFormat, {std::to_string(level), std::to_string(kMaxLevelShown)}));
    text->Owner().SetActive(!atMax);
  }
  SetShown(lv_txt, !atMax);
  SetShown(lv_max, atMax);
}

void CardGetItem::Update() {
  if (!WaitOver(phase_wait, static_cast<float>(GetEngine().GetClock().DeltaTime()))) return;
  switch (phase) {
    case PHASE::IN:
      phase = PHASE::EXP_UP;
      phase_wait = 1.0f;
      break;
    case PHASE::EXP_UP: {
      const std::size_t steps = StepCount();
      if (forceSkip) {
        forceSkip = false;
        // Jumps to the end of the last segment but one, so the last step still plays. With 4 steps
        // and index 1, index becomes 2, and the code below raises it to 3. The check for 2 steps
        // keeps the unsigned subtraction from wrapping.
        if (steps >= 2 && index < steps - 2) {
          index = steps - 2;
          // The bar counts as arrived; the addition below then carries it over the target in this
          // same update.
          exp_cur = exp_next;
        }
      }
      exp_cur += exp_add;
      if (exp_cur < exp_next) {
        UpdateObjects();
        return;
      }
      // Cuts off the overshoot, so that the bar shows the exact value of the step.
      exp_cur = exp_next;
      ++index;
      if (index < steps) {
        const auto& step = (*info->cardLevelUpList)[index];
        level = step.level;
        sp = step.suicidePctg;
        // Drawn before the bar values are replaced: during the 0.3 second pause the new level
        // stands beside the bar as it ended. The next update starts the new segment from 0.
        UpdateObjects();
        exp_cur = 0.0f;
        exp_next = static_cast<float>(step.exp);
        exp_add = StepOf(exp_next);
        exp_max = static_cast<float>(step.maxExp);
        // Off and then on, so that the mark is activated afresh even if it is still showing from
        // the level before.
        SetShown(goLevelUp, false);
        SetShown(goLevelUp, true);
        ui::PlaySE(kLevelUpSound);
        phase_wait = 0.3f;
      } else {
        UpdateObjects();
        phase = PHASE::FINISH;
        phase_wait = 0.1f;
      }
      break;
    }
    case PHASE::FINISH:
      // Clearing isBusy after the short wait is what lets the popup go on to the evolutions.
      SetShown(goLevelUp, false);
      isBusy = false;
      phase = PHASE::HALT;
      break;
    case PHASE::HALT:
      break;
  }
}

// Turns the row into the evolved card, without running the bar. It does nothing for a record
// without an evolution.
void CardGetItem::Evolution() {
  if (!info || !info->evolveCardInfo) return;
  const auto& evolved = *info->evolveCardInfo;
  level = evolved.level;
  exp_cur = static_cast<float>(evolved.exp);
  exp_max = static_cast<float>(evolved.maxExp);
  UpdateObjects();
  const auto& masters = app::MasterData::Instance().mstIdolCardList;
  auto evolvedMaster = masters ? masters->FindByCardId(evolved.cardId) : nullptr;
  if (ui::Common_Card* card = common_card.Get(); card && evolvedMaster) {
    card->ChangeCardImage(evolved.cardId, evolvedMaster);
    // mst has to follow the picture, because OnShowInformation compares the tapped card with it.
    mst = evolvedMaster;
  }
  // A new record instead of changes to the old one, which onSelect may already have handed out.
  idolCard = std::make_shared<app::userIdolCard>();
  idolCard->cardId = evolved.cardId;
  idolCard->level = evolved.level;
  idolCard->exp = evolved.exp;
  idolCard->suicidePctg = evolved.suicidePctg;
  idolCard->isNew = evolved.isNew;
  SetShown(goNew, evolved.isNew);
  SetShown(goLevelUp, false);
}

void CardGetItem::OnShowInformation(std::shared_ptr<app::mstIdolCard> tapped) {
  // The comparison is by pointer: the tap must report the very master record that the row holds,
  // not just an equal card id.
  if (!tapped || tapped != mst || !onSelect) return;
  ui::PlayButtonSE();
  onSelect(idolCard);
}

// ---------------------------------------------------------------- the popup

void CardGet::Show(std::shared_ptr<app::cardLevelUpInfoList> list, ui::OnOkDelegate finish) {
  onFinish = std::move(finish);
  cards.clear();
  engine::WeakRef<CardGet> self(this);
  if (list && goParent.Get()) {
    for (const auto& record : *list) {
      // Empty records and rows that cannot be created are left out, so positions in cards may
      // differ from those in the list.
      if (!record) continue;
      auto* row = app::Utility::Instantiate<CardGetItem>(itemTemplate, goParent.Get());
      if (!row) continue;
      row->SetCardData(record, [self](std::shared_ptr<app::userIdolCard> card) {
        if (CardGet* popup = self.Get()) popup->ShowCardInfo(std::move(card));
      });
      cards.emplace_back(row);
    }
  }
  if (engine::Button* close = btn_close.Get()) close->Owner().SetActive(false);
  SetShown(masking, true);
  skiped = false;
  // An empty list also comes to its end: with no busy row the popup passes through EVOLUTION and
  // FINISH in the following updates and shows the close button.
  phase = PHASE::EXP_UP;
  phase_wait = 0.0f;
}

void CardGet::Update() {
  if (!WaitOver(phase_wait, static_cast<float>(GetEngine().GetClock().DeltaTime()))) return;
  switch (phase) {
    case PHASE::IN:
      phase = PHASE::EXP_UP;
      break;
    case PHASE::EXP_UP: {
      // A row that has been destroyed counts as done, so it cannot hold up the popup.
      const bool busy = std::any_of(cards.begin(), cards.end(),
                                    [](const auto& row) { return row.Get() && row.Get()->isBusy; });
      if (!busy) {
        phase = PHASE::EVOLUTION;
        evol_index = 0;
      }
      break;
    }
    case PHASE::EVOLUTION:
      NextEvolution();
      break;
    case PHASE::FINISH:
      SetShown(masking, false);
      if (engine::Button* close = btn_close.Get()) close->Owner().SetActive(true);
      phase = PHASE::HALT;
      break;
    case PHASE::HALT:
      break;
  }
}

// Opens the evolution popup for the next row that has one. FINISH is set first and stands if the
// loop finds none; HALT replaces it while a popup is open.
void CardGet::NextEvolution() {
  phase = PHASE::FINISH;
  ui::MenuPopup* host = ui::MenuPopup::Instance();
  for (; evol_index < cards.size(); ++evol_index) {
    CardGetItem* row = cards[evol_index].Get();
    if (!row || !row->info || !row->info->evolveCardInfo || !host) continue;
    auto* popup =
        engine::TemplateRegistry::Instantiate<CardEvolution>(evolutionTemplate, &host->Owner());
    if (!popup) continue;
    cardEvolution = popup;
    // Advanced before leaving, so the next call starts behind this row. If cards[0] has no
    // evolution and cards[1] has one, evol_index is 2 after opening it, and the next call ends in
    // FINISH.
    ++evol_index;
    phase = PHASE::HALT;
    engine::WeakRef<CardGet> self(this);
    engine::WeakRef<CardGetItem> shownRow(row);
    // The callback closes the evolution popup, updates the row and puts the popup back into
    // EVOLUTION after 0.2 seconds. Both references are weak because the popup or the row may be
    // gone by then.
    popup->Show(row->info->cardId, row->info->evolveCardInfo->cardId, [self, shownRow] {
      CardGet* getter = self.Get();
      if (!getter) return;
      if (CardEvolution* live = getter->cardEvolution.Get())
        live->Owner().GetEngine().Destroy(&live->Owner());
      if (CardGetItem* r = shownRow.Get()) r->Evolution();
      getter->phase = PHASE::EVOLUTION;
      getter->phase_wait = 0.2f;
    });
    return;
  }
}

void CardGet::OnSkip() {
  // A skip counts once and only while the bars run. The rows pick the flag up in their own next
  // EXP_UP step, after any wait still running there.
  if (phase != PHASE::EXP_UP || skiped) return;
  skiped = true;
  ui::PlayButtonSE();
  for (const auto& each : cards)
    if (CardGetItem* row = each.Get()) row->forceSkip = true;
}

void CardGet::OnClose() {
  ui::PlayButtonSE();
  // Taken out before Close, as OnDestroy clears onFinish. The caller is told after the popup has
  // been asked to close.
  auto done = std::move(onFinish);
  Close();
  if (done) done();
}

void CardGet::ShowCardInfo(std::shared_ptr<app::userIdolCard> card) {
  if (ui::MenuPopup* host = ui::MenuPopup::Instance())
    host->ShowCardInformation(std::move(card), false, {}, false);
}

// ---------------------------------------------------------------- templates

namespace {

using engine::GameObject;
using ui::template_parts::AddText;
using ui::template_parts::Child;

// A picture that takes no taps and starts hidden; the row's code switches it on when needed.
GameObject& Mark(GameObject& parent, const char* name, engine::Vec2 size, engine::Vec2 at) {
  GameObject& object = Child(parent, name, size, at);
  object.AddComponent<engine::Image>()->SetRaycastTarget(false);
  object.SetActive(false);
  return object;
}

bool BuildRow(GameObject& root) {
  engine::RectTransform::Of(root)->SetCentered({130.0f, 220.0f});
  // The row stays inactive until its fields are filled, and is switched on at the end.
  root.SetActive(false);
  auto* row = root.AddComponent<CardGetItem>();
  row->cardNode = &Child(root, "cardNode", {120.0f, 160.0f}, {0.0f, 25.0f});
  row->goNew = &Mark(root, "goNew", {50.0f, 24.0f}, {-40.0f, 95.0f});
  GameObject& gauge = Child(root, "gauge", {120.0f, 10.0f}, {0.0f, -65.0f});
  row->imgExp = gauge.AddComponent<engine::Image>();
  row->imgExp.Get()->SetRaycastTarget(false);
  row->lv_txt = &Mark(root, "lv_txt", {40.0f, 20.0f}, {-40.0f, -85.0f});
  row->lv_txt.Get()->SetActive(true);
  row->lv_num = AddText(root, "lv_num", {80.0f, 20.0f}, {20.0f, -85.0f});
  row->lv_max = &Mark(root, "lv_max", {60.0f, 20.0f}, {20.0f, -85.0f});
  row->sp_num = AddText(root, "sp_num", {120.0f, 20.0f}, {0.0f, -105.0f});
  row->goLevelUp = &Mark(root, "goLevelUp", {100.0f, 30.0f}, {0.0f, 60.0f});
  root.SetActive(true);
  return true;
}

constexpr engine::Vec2 kRowSize{130.0f, 220.0f};
constexpr engine::Vec2 kRowSpacing{10.0f, 10.0f};
constexpr int kRowsAcross = 4;

// Shared by both popup templates, which differ in the size of the list area. Four cards need 4 x
// 130 + 3 x 10 = 550 units, which fits the 600 of the large list; its 700 units of height hold
// three lines, 680 units.
bool BuildPopup(GameObject& root, engine::Vec2 listSize) {
  ui::template_parts::ScreenRoot(root);
  auto* popup = root.AddComponent<CardGet>();
  // More cards than the area holds scroll.
  GameObject& list =
      ui::template_parts::VerticalScroll(root, "Scroll", listSize, {0.0f, 100.0f}, "goParent");
  popup->goParent = &list;
  // The cards side by side, four to a line, the lines centred as a block.
  auto* grid = list.AddComponent<engine::GridLayoutGroup>();
  grid->SetCellSize(kRowSize);
  grid->SetSpacing(kRowSpacing);
  grid->SetConstraint(engine::GridLayoutGroup::Constraint::kFixedColumnCount);
  grid->SetConstraintCount(kRowsAcross);
  grid->SetChildAlignment(engine::TextAnchor::kUpperCenter);
  popup->btn_close = ui::template_parts::TapButton(
      root, "btnClose", {200.0f, 72.0f}, {0.0f, -420.0f}, popup, [](CardGet& p) { p.OnClose(); });
  // The covering mask takes the taps while the bars run: a tap on it skips.
  engine::Button* skip = ui::template_parts::TapButton(root, "masking", {640.0f, 1136.0f}, {},
                                                       popup, [](CardGet& p) { p.OnSkip(); });
  // Made transparent so that the cards stay visible under the mask, while the object stays active
  // to take the tap.
  skip->Owner().GetComponent<engine::Image>()->SetColor(engine::Color::Clear());
  popup->masking = &skip->Owner();
  return true;
}

}  // namespace

void RegisterCardGetScreens() {
  ui::ObtainedScreens& screens = ui::ObtainedScreens::Get();
  engine::TemplateRegistry::Register(screens.cardGetOne, [](GameObject& root) {
    return BuildPopup(root, {140.0f, 240.0f});
  });
  engine::TemplateRegistry::Register(screens.cardGetSeveral, [](GameObject& root) {
    return BuildPopup(root, {600.0f, 700.0f});
  });
  // This name must match CardGetItem's entry in CardGet::itemTemplate; otherwise Show finds no row
  // to create.
  engine::TemplateRegistry::Register("CardGetItem", BuildRow);
  RegisterCardEvolutionTemplate();
  screens.CardGet =
      ui::PopupOpener<std::shared_ptr<app::cardLevelUpInfoList>, ui::OnOkDelegate>::Of<CardGet>(
          &CardGet::Show);
}

}  // namespace dobon::cards
