/*
 * Builds the play-record and play-history screens in code and makes them known to the engine and
 * the popup host. Each Build function receives an empty root, adds the component and its child
 * objects, and stores references to them in the component's scene fields, which the component
 * later reads when it is filled. RegisterSocialScreens() ties these functions to template names
 * and sets the openers, so it must run before one of the popups is opened.
 */
#include "social/social_screens.h"

#include <string>
#include <utility>

#include "engine/button.h"
#include "engine/content_size_fitter.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/linear_layout_group.h"
#include "engine/rect_transform.h"
#include "engine/scroll_rect.h"
#include "engine/template_registry.h"
#include "engine/text.h"
#include "social/record.h"
#include "social/record_history.h"
#include "social/record_history_item.h"
#include "social/record_item.h"
#include "ui/menu_popup.h"
#include "ui/popup_openers.h"
#include "ui/template_parts.h"
#include "ui/ui_tab.h"
#include "ui/ui_tab_group.h"

namespace dobon::social {
namespace {

using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::Vec2;

// With positions taken at the centres, a page spans y 340 to -420. That leaves it between the
// toggle row, whose lower edge is at 380, and the close button, whose upper edge is at -440.
constexpr Vec2 kPageSize{600.0f, 760.0f};
constexpr Vec2 kPageAt{0.0f, -40.0f};
// For play-record rows only; history rows are 96 high.
constexpr float kRowHeight = 64.0f;

using ui::template_parts::AddText;
using ui::template_parts::Child;

// A full-screen root that catches the touches meant for what lies beneath.
void ScreenRoot(GameObject& root) {
  RectTransform::Of(root)->SetStretched();
  root.AddComponent<Image>()->SetColor(engine::Color::Clear());
}

template <class Popup>
void AddCloseButton(GameObject& root, Popup* popup) {
  GameObject& object = Child(root, "Close", {200.0f, 80.0f}, {0.0f, -480.0f});
  object.AddComponent<Image>();
  object.AddComponent<engine::Button>()->onClick.AddListener(popup, [popup] { popup->OnClose(); });
}

// A row of page toggles, one per name, whose choice goes to the popup's OnToggle.
template <class Popup>
ui::UITabGroup* AddToggles(GameObject& root, Popup* popup,
                           std::initializer_list<const char*> names) {
  GameObject& row = Child(root, "Toggles", {600.0f, 80.0f}, {0.0f, 420.0f});
  auto* group = row.AddComponent<ui::UITabGroup>();
  // The names share the 600 width equally. Three give tabs 200 wide centred at -200, 0 and 200;
  // two give tabs 300 wide at -150 and 150.
  const float width = 600.0f / static_cast<float>(names.size());
  float x = -300.0f + width / 2.0f;
  for (const char* name : names) {
    GameObject& tab = Child(row, name, {width, 80.0f}, {x, 0.0f});
    tab.AddComponent<Image>();
    tab.AddComponent<ui::UITab>();
    x += width;
  }
  // The tab's index is passed on unchanged as the page number, so the names must stand in the
  // order of the popup's PAGE_TYPE.
  group->onSelect.AddListener(popup, [popup](int index) { popup->OnToggle(index); });
  return group;
}

}  // namespace

// A vertical scroll view under `page`; its content stacks the rows and grows with them.
engine::ScrollRect* AddScroll(GameObject& page, Vec2 size) {
  // Masked, so that rows scrolled out are neither drawn over the popup's buttons nor tapped.
  GameObject& content = ui::template_parts::VerticalScroll(page, "Scroll", size, {}, "Content");
  content.AddComponent<engine::VerticalLayoutGroup>();
  // The scroll component sits on the content's direct parent, one step up.
  return content.Parent()->GetComponent<engine::ScrollRect>();
}

namespace {

// This overload hides the two-argument one inside the unnamed namespace, so the call has to name
// social:: to reach it.
engine::ScrollRect* AddScroll(GameObject& page) {
  return social::AddScroll(page, kPageSize);
}

bool BuildRecord(GameObject& root) {
  ScreenRoot(root);
  auto* record = root.AddComponent<Record>();
  const char* pageNames[Record::page_max] = {"PageSynthesis", "PageSingle", "PageMulti"};
  RecordPageBase* pages[Record::page_max] = {};
  for (int i = 0; i < Record::page_max; ++i) {
    GameObject& object = Child(root, pageNames[i], kPageSize, kPageAt);
    // One branch matches per index. A page added to the enum needs a branch here as well, or its
    // pointer is still null when pageType is set below.
    if (i == Record::page_synthesis) pages[i] = object.AddComponent<RecordPageSynthesis>();
    if (i == Record::page_single) pages[i] = object.AddComponent<RecordPageSingle>();
    if (i == Record::page_multi) pages[i] = object.AddComponent<RecordPageMulti>();
    // Set at build time, so a page that never receives a record still knows its index.
    pages[i]->pageType = i;
    pages[i]->scrollRecord = AddScroll(object);
    record->recordPages[i] = pages[i];
  }
  record->toggles = AddToggles(root, record, {"ToggleSynthesis", "ToggleSingle", "ToggleMulti"});
  AddCloseButton(root, record);
  return true;
}

bool BuildRecordItem(GameObject& root) {
  RectTransform::Of(root)->SetCentered({kPageSize.x, kRowHeight});
  auto* item = root.AddComponent<RecordItem>();
  // Title covers x -290 to 70 and number 70 to 290, so they meet without overlapping and leave 10
  // free at either side.
  item->txtTitle = AddText(root, "Title", {360.0f, kRowHeight}, {-110.0f, 0.0f});
  item->txtNumber = AddText(root, "Number", {220.0f, kRowHeight}, {180.0f, 0.0f});
  return true;
}

bool BuildRecordHistory(GameObject& root) {
  ScreenRoot(root);
  auto* history = root.AddComponent<RecordHistory>();
  const char* pageNames[RecordHistory::page_max] = {"PageSingle", "PageMulti"};
  for (int i = 0; i < RecordHistory::page_max; ++i) {
    GameObject& page = Child(root, pageNames[i], kPageSize, kPageAt);
    history->goParent[i] = &page;
    // The content object is stored rather than the scroll view, because rows are added as its
    // children.
    history->goScroll[i] = &AddScroll(page)->Content()->Owner();
    GameObject& nothing = Child(page, "Nothing", {kPageSize.x, 120.0f});
    AddText(nothing, "Text", {kPageSize.x, 120.0f}, {})->SetText("対戦履歴はありません");
    // Hidden from the start: a page whose list is missing from the answer is left as built and
    // must not claim an empty history.
    nothing.SetActive(false);
    history->goNothing[i] = &nothing;
  }
  history->toggles = AddToggles(root, history, {"ToggleSingle", "ToggleMulti"});
  AddCloseButton(root, history);
  return true;
}

bool BuildRecordHistoryItem(GameObject& root) {
  RectTransform::Of(root)->SetCentered({kPageSize.x, 96.0f});
  auto* item = root.AddComponent<RecordHistoryItem>();
  // Across the row, time covers x -300 to -100, heart -100 to 0, point 10 to 130, and the tickets
  // 148 to 212 and 220 to 284. Widening one part means moving those after it.
  item->txtTime = AddText(root, "Time", {200.0f, 96.0f}, {-200.0f, 0.0f});
  item->txtHeart = AddText(root, "Heart", {100.0f, 96.0f}, {-50.0f, 0.0f});
  GameObject& point = Child(root, "Point", {120.0f, 96.0f}, {70.0f, 0.0f});
  item->pt.parent = &point;
  // The text is a child of the point object, so hiding the parent hides the number with it.
  item->pt.text = AddText(point, "Text", {120.0f, 96.0f}, {});
  for (std::size_t i = 0; i < item->imgTickets.size(); ++i) {
    GameObject& ticket = Child(root, "Ticket" + std::to_string(i), {64.0f, 64.0f},
                               {180.0f + 72.0f * static_cast<float>(i), 0.0f});
    Image* image = ticket.AddComponent<Image>();
    // The picture takes no touches, so they go to what lies beneath it. The slot is still active
    // here; SetData hides it until a picture has come.
    image->SetRaycastTarget(false);
    item->imgTickets[i] = image;
  }
  return true;
}

}  // namespace

void RegisterSocialScreens() {
  using engine::TemplateRegistry;
  // Popup names come from the host's own default template names, while row names come from the
  // kTemplate constants their components declare.
  const ui::MenuPopup::Templates names;
  TemplateRegistry::Register(names.Record, BuildRecord);
  TemplateRegistry::Register(RecordItem::kTemplate, BuildRecordItem);
  TemplateRegistry::Register(names.RecordHistory, BuildRecordHistory);
  TemplateRegistry::Register(RecordHistoryItem::kTemplate, BuildRecordHistoryItem);

  ui::PopupOpeners& openers = ui::PopupOpeners::Get();
  // Record is opened without arguments, whereas the history opener takes the finish callback and
  // passes it to Show.
  openers.Record = ui::PopupOpener<>::Of<Record>();
  openers.RecordHistory =
      ui::PopupOpener<ui::OnOkDelegate>::Of<RecordHistory>(&RecordHistory::Show);
  RegisterFriendScreens();
  RegisterRankingScreens();
}

}  // namespace dobon::social
