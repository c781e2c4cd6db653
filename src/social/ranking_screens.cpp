// The templates of the rankings popup, its choice view and its two list views with their rows.

#include <string>

#include "engine/button.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/layout_element.h"
#include "engine/raw_image.h"
#include "engine/rect_transform.h"
#include "engine/template_registry.h"
#include "engine/text.h"
#include "engine/toggle.h"
#include "engine/toggle_group.h"
#include "social/ranking.h"
#include "social/ranking_list.h"
#include "social/social_screens.h"
#include "ui/menu_popup.h"
#include "ui/popup_openers.h"
#include "ui/template_parts.h"

namespace dobon::social {
namespace {

using engine::GameObject;
using engine::Image;
using engine::Vec2;
using ui::template_parts::AddText;
using ui::template_parts::Child;
using ui::template_parts::ScreenRoot;
using ui::template_parts::TapButton;

constexpr Vec2 kViewSize{600.0f, 900.0f};
// The row builders below take their width from kPageSize.x, so rows and tabbed pages change
// together. The single page of the member ranking writes its own 600 and has to be changed by
// hand.
constexpr Vec2 kPageSize{600.0f, 640.0f};
constexpr Vec2 kPageAt{0.0f, -40.0f};

// A view filling the popup, hidden until shown.
void ViewRoot(GameObject& root) {
  engine::RectTransform::Of(root)->SetCentered(kViewSize);
  root.SetActive(false);
}

// Two pages with their scroll views and a toggle each, whose switching on goes to
// `onToggle(index)`.
template <class View, std::size_t N>
void Pages(GameObject& root, View* view, const char* const (&names)[N]) {
  auto* group = root.AddComponent<engine::ToggleGroup>();
  // Lets the group have no toggle on, which is the state of a view whose page is PAGE_NONE.
  group->SetAllowSwitchOff(true);
  for (std::size_t i = 0; i < N; ++i) {
    // The order of `names` decides the index, so it must follow the view's page constants. The
    // view's arrays need at least N places, as they are indexed without a range check.
    GameObject& page = Child(root, std::string("Page") + names[i], kPageSize, kPageAt);
    view->pageNode[i] = &page;
    view->scroll[i] = AddScroll(page, kPageSize);
    page.SetActive(false);
    // Tab 0 lies at x = -150 and tab 1 at -150 + 300 = 150, so two tabs of width 300 fill the 600
    // of the view; a third would land at 450, outside it.
    GameObject& tab = Child(root, std::string("Toggle") + names[i], {300.0f, 72.0f},
                            {-150.0f + 300.0f * static_cast<float>(i), 340.0f});
    tab.AddComponent<Image>();
    auto* toggle = tab.AddComponent<engine::Toggle>();
    toggle->SetGroup(group);
    // Copied by value into the listener, which runs long after the loop variable is gone.
    const int index = static_cast<int>(i);
    toggle->onValueChanged.AddListener(view, [view, index](bool on) {
      // A toggle also reports being switched off, as when its neighbour in the group comes on.
      // Acting on that too would ask for the page being left.
      if (on) view->OnToggle(index);
    });
    view->toggles[i] = toggle;
  }
}

// Builds the popup's frame alone; the choice and the lists are templates of their own, made when
// they are needed. The two buttons at y = -500 have a half height of 36, so their top edge at -464
// stays below the view's bottom at -450.
bool BuildRanking(GameObject& root) {
  ScreenRoot(root);
  auto* popup = root.AddComponent<Ranking>();
  popup->rankingNode = &Child(root, "RankingNode", kViewSize);
  TapButton(root, "btnClose", {200.0f, 72.0f}, {200.0f, -500.0f}, popup,
            [](Ranking& p) { p.OnClose(); });
  TapButton(root, "btnOtherRanking", {200.0f, 72.0f}, {-200.0f, -500.0f}, popup,
            [](Ranking& p) { p.OnOtherRanking(); });
  return true;
}

bool BuildRankingEvent(GameObject& root) {
  ViewRoot(root);
  auto* view = root.AddComponent<RankingEvent>();
  // Index 0 holds the current events and index 1 the past ones, the same numbers EventPage gives,
  // so the names must stay in this order.
  static constexpr const char* kNames[] = {"Now", "Old"};
  Pages(root, view, kNames);
  GameObject& comment = Child(root, "Comment", {560.0f, 120.0f});
  AddText(comment, "Text", {560.0f, 120.0f}, {})->SetText("開催中のランキングはありません");
  comment.SetActive(false);
  view->goComment = &comment;
  return true;
}

bool BuildRankingEventItem(GameObject& root) {
  engine::RectTransform::Of(root)->SetCentered({kPageSize.x, 200.0f});
  auto* item = root.AddComponent<RankingEventItem>();
  GameObject& banner = Child(root, "Banner", {560.0f, 160.0f}, {0.0f, 15.0f});
  item->imgBanner = banner.AddComponent<engine::RawImage>();
  banner.AddComponent<engine::LayoutElement>();
  // Hidden until its texture has arrived, so a row whose download fails shows no blank picture.
  banner.SetActive(false);
  item->txtOpenDt = AddText(root, "OpenDt", {560.0f, 36.0f}, {0.0f, -80.0f});
  item->btnSelect = TapButton(root, "btnSelect", {kPageSize.x, 200.0f}, {}, item,
                              [](RankingEventItem& i) { i.OnSelect(); });
  // The button spans the whole row, so its image is made clear to let the banner and the date show
  // through. TapButton has to put an Image on the button, as the component is used at once.
  item->btnSelect.Get()->GetComponent<Image>()->SetColor(engine::Color::Clear());
  GameObject& tallying = Child(root, "Tallying", {560.0f, 160.0f});
  AddText(tallying, "Text", {560.0f, 60.0f}, {})->SetText("集計中");
  // Shown on a row whose event is still being tallied; that row's button is then not interactable.
  tallying.SetActive(false);
  item->goTallying = &tallying;
  return true;
}

bool BuildRankingList(GameObject& root) {
  ViewRoot(root);
  auto* view = root.AddComponent<RankingList>();
  // At y = 410 with a half height of 24 the name ends at 386, above the toggles, whose top is 340
  // + 36 = 376.
  view->txtEventName = AddText(root, "EventName", {560.0f, 48.0f}, {0.0f, 410.0f});
  static constexpr const char* kNames[] = {"Top100", "ContainsOwn"};
  Pages(root, view, kNames);
  view->btnReturn = TapButton(root, "btnReturn", {200.0f, 72.0f}, {0.0f, -400.0f}, view,
                              [](RankingList& v) { v.OnClickReturn(); });
  return true;
}

bool BuildRankingItem(GameObject& root) {
  engine::RectTransform::Of(root)->SetCentered({kPageSize.x, 110.0f});
  auto* item = root.AddComponent<RankingItem>();
  // Icon and number share one spot, since a place has either a sprite or a written number. With
  // the three default sprites, place 5 is written.
  item->imgRank = Child(root, "RankIcon", {72.0f, 72.0f}, {-255.0f, 0.0f}).AddComponent<Image>();
  item->txtRank = AddText(root, "Rank", {72.0f, 72.0f}, {-255.0f, 0.0f});
  GameObject& face = Child(root, "Face", {84.0f, 84.0f}, {-170.0f, 0.0f});
  item->imgFace = face.AddComponent<Image>();
  face.SetActive(false);
  item->txtUserName = AddText(root, "UserName", {240.0f, 40.0f}, {0.0f, 25.0f});
  item->txtMemberName = AddText(root, "MemberName", {240.0f, 36.0f}, {0.0f, -20.0f});
  item->goSyougouNode = &Child(root, "Syougou", {200.0f, 36.0f}, {180.0f, 30.0f});
  item->txtPtTitle = AddText(root, "PtTitle", {160.0f, 36.0f}, {150.0f, -20.0f});
  item->txtpoint = AddText(root, "Point", {140.0f, 36.0f}, {230.0f, -20.0f});
  // The icon has the same centre as the title, so showing both would overlap them. Point type 2,
  // for one, shows the title and hides the icon.
  GameObject& pt = Child(root, "PtIcon", {36.0f, 36.0f}, {150.0f, -20.0f});
  item->imgPt = pt.AddComponent<Image>();
  GameObject& own = Child(root, "Own", {kPageSize.x, 110.0f});
  // A quarter of full opacity keeps the row readable through the highlight.
  own.AddComponent<Image>()->SetColor({1.0f, 0.9f, 0.3f, 0.25f});
  own.SetActive(false);
  item->goOwn = &own;
  // The row itself starts hidden, unlike the event and member rows, and stays unseen until it is
  // activated.
  root.SetActive(false);
  return true;
}

bool BuildRankingOshimen(GameObject& root) {
  ViewRoot(root);
  auto* view = root.AddComponent<RankingOshimen>();
  view->txtEventName = AddText(root, "EventName", {560.0f, 48.0f}, {0.0f, 410.0f});
  GameObject& page = Child(root, "Page", {600.0f, 700.0f}, {0.0f, 0.0f});
  // The parent for rows is the scroll's content object, not the page; rows put on the page itself
  // would not move with the scrolling.
  view->goParent = &AddScroll(page, {600.0f, 700.0f})->Content()->Owner();
  TapButton(root, "btnReturn", {200.0f, 72.0f}, {0.0f, -400.0f}, view,
            [](RankingOshimen& v) { v.OnClickReturn(); });
  return true;
}

bool BuildRankingOshimenItem(GameObject& root) {
  engine::RectTransform::Of(root)->SetCentered({kPageSize.x, 120.0f});
  auto* item = root.AddComponent<RankingOshimenItem>();
  TapButton(root, "btnSelect", {kPageSize.x, 120.0f}, {}, item,
            [](RankingOshimenItem& i) { i.OnSelect(); })
      ->GetComponent<Image>()
      ->SetColor(engine::Color::Clear());
  item->imgRank = Child(root, "RankIcon", {72.0f, 72.0f}, {-255.0f, 0.0f}).AddComponent<Image>();
  item->txtRank = AddText(root, "Rank", {72.0f, 72.0f}, {-255.0f, 0.0f});
  GameObject& face = Child(root, "Face", {90.0f, 90.0f}, {-165.0f, 0.0f});
  item->imgFace = face.AddComponent<Image>();
  face.SetActive(false);
  item->imgTeamIcon = Child(root, "Team", {40.0f, 40.0f}, {-90.0f, 30.0f}).AddComponent<Image>();
  item->txtMemberName = AddText(root, "MemberName", {240.0f, 40.0f}, {20.0f, 25.0f});
  item->point =
      Child(root, "Point", {200.0f, 40.0f}, {40.0f, -25.0f}).AddComponent<ui::ImageNumber>();
  GameObject& panel = Child(root, "Panel", {120.0f, 60.0f}, {230.0f, 0.0f});
  item->imgEvent = panel.AddComponent<Image>();
  // Starts hidden because a row may have no panel: MemberPanel gives none for a member who is
  // neither selected nor a social-media member.
  panel.SetActive(false);
  GameObject& qualify = Child(root, "Qualify", {60.0f, 30.0f}, {230.0f, 45.0f});
  item->imgQualify = qualify.AddComponent<Image>();
  qualify.SetActive(false);
  return true;
}

}  // namespace

// Has to run before the popup is first opened, since the popup, its views and their rows are made
// from these names.
void RegisterRankingScreens() {
  using engine::TemplateRegistry;
  // Made only to read the popup's default template name, so the menu popup and the registry agree
  // on it.
  const ui::MenuPopup::Templates names;
  TemplateRegistry::Register(names.Ranking, BuildRanking);
  TemplateRegistry::Register("RankingEvent", BuildRankingEvent);
  TemplateRegistry::Register(RankingEventItem::kTemplate, BuildRankingEventItem);
  TemplateRegistry::Register("RankingList", BuildRankingList);
  // RankingList::itemTemplate starts as this same constant, so the list and the registry cannot
  // drift apart by default.
  TemplateRegistry::Register(RankingItem::kTemplate, BuildRankingItem);
  TemplateRegistry::Register("RankingOshimen", BuildRankingOshimen);
  TemplateRegistry::Register(RankingOshimenItem::kTemplate, BuildRankingOshimenItem);
  ui::PopupOpeners::Get().Ranking = ui::PopupOpener<>::Of<Ranking>();
}

}  // namespace dobon::social
