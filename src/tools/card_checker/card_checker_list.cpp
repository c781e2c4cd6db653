/*
 * Shows a member's cards as a filterable list popup and a single card as a detail popup. The list
 * builds one element per card; a tap on an element's picture travels through its callback to the
 * list, which opens the detail with its whole card sequence, so the detail can step through it.
 * Callbacks hold weak references, because a popup may be gone by the time they run. Pictures are
 * made from a template on first use and then reused. Show has to run first on either popup, as the
 * other handlers work on the records it stores.
 */
#include "tools/card_checker/card_checker_list.h"

#include <utility>

#include "app/master_data.h"
#include "app/utility.h"
#include "cards/card_view.h"
#include "engine/engine.h"
#include "tools/card_checker/card_checker.h"
#include "tools/card_checker/ordered_options.h"
#include "ui/button_sound.h"
#include "ui/menu_popup.h"

namespace dobon::checker {

// Marks are replaced one index after another, so a mark brought in by an earlier argument is
// replaced later: "{0}{1}" with "{1}" and "x" gives "xx". A mark without an argument stays in the
// text.
std::string FormatText(std::string format, const std::vector<std::string>& args) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string mark = "{" + std::to_string(i) + "}";
    // The search resumes behind the inserted text; otherwise an argument that contains its own
    // mark would loop forever.
    for (std::size_t at = format.find(mark); at != std::string::npos;
         at = format.find(mark, at + args[i].size()))
      format.replace(at, mark.size(), args[i]);
  }
  return format;
}

namespace {

// A card picture made from the template under the node; null when either is missing.
ui::Common_Card* MakeCardPicture(engine::GameObject* node, const std::string& templateName) {
  if (!node || templateName.empty()) return nullptr;
  engine::GameObject* copy = app::Utility::Instantiate(templateName, node);
  return copy ? copy->GetComponent<ui::Common_Card>() : nullptr;
}

// A reference that is unset or whose object is gone makes this a no-op, so a template may leave
// out a label. SetShown keeps the same rule.
void SetText(const engine::WeakRef<engine::Text>& text, std::string value) {
  if (engine::Text* t = text.Get()) t->SetText(std::move(value));
}

void SetShown(const engine::WeakRef<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

// ---- CardCheckerListElement

void CardCheckerListElement::SetCardData(CardPtr card, std::function<void(CardPtr)> onInfo) {
  mstCard = std::move(card);
  onCardInfo = std::move(onInfo);
  // A second call on the same element reuses the picture and only hands it the new card.
  if (!common_card.Get()) common_card = MakeCardPicture(cardNode.Get(), cardTemplate);
  if (ui::Common_Card* picture = common_card.Get()) {
    // The callback is kept by the picture, so it looks the element up again at tap time and reads
    // whatever onCardInfo holds then.
    engine::WeakRef<CardCheckerListElement> self(this);
    picture->SetCardData(mstCard,
                         [self](CardPtr tapped) {
                           CardCheckerListElement* element = self.Get();
                           if (element && tapped && element->onCardInfo)
                             element->onCardInfo(std::move(tapped));
                         },
                         {}, {});
  }
  // The values are fixed, not read from the card. The colour comes without "#", which the format
  // already holds.
  SetText(txtData, FormatText(cardDataFormat, {"FFFFFFFF", "1", "-"}));
}

// ---- CardCheckerList

void CardCheckerList::Show(std::shared_ptr<app::mstIdolMember> member, bool isNormal) {
  mst = std::move(member);
  mstIdolCards.clear();
  if (mst) {
    for (CardPtr& card : CardsOf(mst->memberId))
      if (isNormal ? IsNormalCard(*card) : IsEvolvedCard(*card))
        mstIdolCards.push_back(std::move(card));
  }
  // The filter options are drawn from mstIdolCards, so this follows the loop that fills it. It
  // also runs when there is no parent to put elements under.
  SetFilter();
  engine::GameObject* parent = goParent.Get();
  if (!parent) return;
  engine::WeakRef<CardCheckerList> self(this);
  for (const CardPtr& card : mstIdolCards) {
    engine::GameObject* copy = app::Utility::Instantiate(elementTemplate, parent);
    auto* element = copy ? copy->GetComponent<CardCheckerListElement>() : nullptr;
    // A card whose element cannot be made is skipped, so positions in cardItems need not match
    // those in mstIdolCards.
    if (!element) continue;
    element->SetCardData(card, [self](CardPtr tapped) {
      if (CardCheckerList* list = self.Get()) list->ShowCardInfo(tapped);
    });
    cardItems.emplace_back(element);
  }
}

void CardCheckerList::SetFilter() {
  engine::Dropdown* filter = dropFilter.Get();
  if (!filter) return;
  // Used as an ordered set: a period already present adds no second option. Cards with p2 and p2
  // give the show-all entry and one p2.
  OrderedOptions<bool> periods;
  periods.Insert(kShowAll, true);
  for (const CardPtr& card : mstIdolCards) periods.Insert(card->sucidePeriod, true);
  filter->AddOptions(periods.Texts());
  filter->RefreshShownValue();
}

void CardCheckerList::OnRefineCards(engine::Dropdown& list) {
  const std::string period = ChosenText(list);
  for (const auto& item : cardItems) {
    CardCheckerListElement* element = item.Get();
    if (!element) continue;
    // The comparison is by exact text, and elements are hidden rather than destroyed, so a later
    // choice can bring them back.
    const bool shown =
        period == kShowAll || (element->mstCard && element->mstCard->sucidePeriod == period);
    element->Owner().SetActive(shown);
  }
}

void CardCheckerList::ShowCardInfo(const CardPtr& card) {
  ui::MenuPopup* host = ui::MenuPopup::Instance();
  if (!host) return;
  // The full sequence is passed, including cards the filter hides, so stepping in the detail
  // ignores the filter.
  if (auto* info = host->AddChild<CardCheckerInfo>(nullptr, infoTemplate))
    info->Show(card, mstIdolCards);
}

// ---- CardCheckerInfo

void CardCheckerInfo::Show(CardPtr card, std::vector<CardPtr> sequence) {
  mst = std::move(card);
  mstIdolCards = std::move(sequence);
  if (!mst || mstIdolCards.empty()) return;
  // Matched by id, not by pointer. A card outside the sequence is still drawn, while mstIndex
  // keeps its value, 0 on a new popup.
  for (std::size_t i = 0; i < mstIdolCards.size(); ++i) {
    if (mstIdolCards[i] && mstIdolCards[i]->cardId == mst->cardId) {
      mstIndex = static_cast<std::int32_t>(i);
      break;
    }
  }
  SetCardInfo();
}

void CardCheckerInfo::SetCardInfo() {
  if (!mst) return;
  if (ui::Common_Card* picture = common_card.Get()) {
    // Stepping to another card only swaps the image of the picture that exists; the branch below
    // makes it the first time.
    picture->ChangeCardImage(mst->cardId, mst);
  } else if ((common_card = MakeCardPicture(cardNode.Get(), cardTemplate)).Get()) {
    common_card.Get()->SetCardData(mst, {}, {}, {});
  }
  SetText(txtName, mst->cardName);
  SetText(txtExp, FormatText(expFormat, {"0", "0"}));
  SetText(txtLevel, "1");
  SetText(txtPctg, std::to_string(mst->cardId));
  SetText(txtCardGet, mst->takingWay);
  SetText(txtSkillPeriod, mst->sucidePeriod);
  // Card 102 with an even rarity and 101 as its earlier card shows the button; an evolved card
  // that names none hides it. The after button starts hidden because a newly drawn card shows its
  // own picture.
  SetShown(btnBefore, IsEvolvedCard(*mst) && mst->beforeEvolveCardId > 0);
  SetShown(btnAfter, false);
}

// Only the picture and the two buttons change. mst stays on the evolved card, so the texts remain
// and OnCardAfter can go back to it.
void CardCheckerInfo::OnCardBefore() {
  ui::PlayButtonSE();
  if (!mst) return;
  SetShown(btnBefore, false);
  SetShown(btnAfter, true);
  if (ui::Common_Card* picture = common_card.Get())
    picture->ChangeCardImage(
        mst->beforeEvolveCardId,
        app::MasterData::Instance().mstIdolCardList
            ? app::MasterData::Instance().mstIdolCardList->FindByCardId(mst->beforeEvolveCardId)
            : nullptr);
}

void CardCheckerInfo::OnCardAfter() {
  ui::PlayButtonSE();
  if (!mst) return;
  SetShown(btnAfter, false);
  SetShown(btnBefore, true);
  if (ui::Common_Card* picture = common_card.Get()) picture->ChangeCardImage(mst->cardId, mst);
}

void CardCheckerInfo::OnCardZoom() {
  ui::PlayButtonSE();
  if (!mst) return;
  CardPtr card = mst;
  engine::GameObject* after = btnAfter.Get();
  // The visible after button is the only record that the picture shows the card before evolution,
  // so the zoom follows it. An id not in the table leaves card null and opens nothing.
  if (after && after->ActiveSelf()) {
    const auto& list = app::MasterData::Instance().mstIdolCardList;
    card = list ? list->FindByCardId(mst->beforeEvolveCardId) : nullptr;
  }
  ui::MenuPopup* host = ui::MenuPopup::Instance();
  if (!card || !host) return;
  // Beside the stack, on the host's own object.
  engine::GameObject* copy = app::Utility::Instantiate(cardViewTemplate, &host->Owner());
  auto* view = copy ? copy->GetComponent<cards::CardView>() : nullptr;
  if (!view) return;
  // The callbacks capture a copy of this reference instead of the popup, so they do nothing
  // harmful once the popup is closed.
  engine::WeakRef<engine::GameObject> dark = goDark;
  view->SetCardData(
      card, [dark] { SetShown(dark, false); }, [dark] { SetShown(dark, true); });
}

void CardCheckerInfo::OnCardChange(bool isNext) {
  const std::int32_t next = mstIndex + (isNext ? 1 : -1);
  // The sign is tested before the cast, since -1 as size_t would be a huge index. Both ends stop
  // the step, and so does a null entry.
  if (next < 0 || static_cast<std::size_t>(next) >= mstIdolCards.size() ||
      !mstIdolCards[static_cast<std::size_t>(next)])
    return;
  mst = mstIdolCards[static_cast<std::size_t>(next)];
  mstIndex = next;
  SetCardInfo();
}

void CardCheckerInfo::OnClose() {
  ui::PlayButtonSE();
  Close();
}

}  // namespace dobon::checker
