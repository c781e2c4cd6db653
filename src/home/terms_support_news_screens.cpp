/*
 * Builds the object trees of the terms, support and news popups in code and registers each builder
 * under a template name. A builder puts the screen's component on the root, creates the children,
 * stores them in the component's fields and connects the buttons to its methods. The news popups
 * get their row and detail templates as names, so those names must match the ones registered here.
 * RegisterHomeServiceScreens ties it together and also installs the openers that lead to each
 * popup's Show method.
 */
#include "home/terms_support_news_screens.h"

#include <string>

#include "engine/button.h"
#include "engine/content_size_fitter.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/layout_element.h"
#include "engine/linear_layout_group.h"
#include "engine/raw_image.h"
#include "engine/rect_transform.h"
#include "engine/template_registry.h"
#include "engine/text.h"
#include "engine/toggle.h"
#include "engine/toggle_group.h"
#include "home/news_link_text.h"
#include "home/news_notice.h"
#include "home/support_mail.h"
#include "home/terms_riyoukiyaku.h"
#include "ui/menu_popup.h"
#include "ui/popup_openers.h"
#include "ui/template_parts.h"
#include "ui/text_height_fitter.h"

namespace dobon::home {
namespace {

using engine::GameObject;
using engine::Vec2;

// Template names of the rows and details; the popups themselves use the host's names.
constexpr const char* kNoticeItem = "NoticeItem";
constexpr const char* kNoticeItemSub = "NoticeItemSub";
constexpr const char* kNoticeSub = "NoticeSub";
constexpr const char* kEventNoticeItem = "EventNoticeItem";
constexpr const char* kEventNoticeItemSub = "EventNoticeItemSub";
constexpr const char* kEventNoticeSub = "EventNoticeSub";

// Sizes and offsets are measured from the parent's centre, so y 0 is the middle and negative y
// lies below it. The name becomes part of the scene path: the tests look up paths such as
// Riyoukiyaku/sheetConsent/Scroll/text, and renaming a child breaks them.
GameObject& Child(GameObject& parent, const char* name, Vec2 size = {480.0f, 80.0f}, Vec2 at = {}) {
  GameObject& object = *parent.GetEngine().CreateObject(name, &parent);
  engine::RectTransform::Of(object)->SetCentered(size, at);
  return object;
}

// A full-screen root that catches the touches meant for what lies beneath.
void ScreenRoot(GameObject& root) {
  engine::RectTransform::Of(root)->SetStretched();
  root.AddComponent<engine::Image>()->SetColor(engine::Color::Clear());
}

engine::Text* AddText(GameObject& parent, const char* name, Vec2 at = {},
                      Vec2 size = {480.0f, 60.0f}) {
  auto* text = Child(parent, name, size, at).AddComponent<engine::Text>();
  // Texts leave touches to what lies behind them, such as the button that spans a whole news row.
  // BuildNoticeItemSub turns this back on for the body, whose links are tapped.
  text->SetRaycastTarget(false);
  return text;
}

// The handler gets the screen by reference, so one helper serves each popup type. The listener
// keeps a plain pointer to the screen; in the builders below that component sits on the root the
// button belongs to.
template <class Screen, class Handler>
GameObject& AddButton(GameObject& parent, const char* name, Vec2 at, Screen* screen,
                      Handler handler) {
  GameObject& object = Child(parent, name, {200.0f, 80.0f}, at);
  // The image is the surface that catches the button's touches.
  object.AddComponent<engine::Image>();
  object.AddComponent<engine::Button>()->onClick.AddListener(
      screen, [screen, handler] { handler(*screen); });
  return object;
}

// The rows one under another in a view that scrolls once they outgrow it.
GameObject& AddList(GameObject& root) {
  // The object returned is the inner one named goParent, not the scroll view around it, so rows
  // added to it move with the scrolling.
  GameObject& list = ui::template_parts::VerticalScroll(root, "Scroll", {560.0f, 800.0f},
                                                        {0.0f, 40.0f}, "goParent");
  list.AddComponent<engine::VerticalLayoutGroup>()->SetSpacing(8.0f);
  return list;
}

engine::RawImage* AddBanner(GameObject& parent, Vec2 size = {480.0f, 160.0f}, Vec2 at = {}) {
  GameObject& object = Child(parent, "banner", size, at);
  object.AddComponent<engine::LayoutElement>();
  auto* banner = object.AddComponent<engine::RawImage>();
  banner->SetRaycastTarget(false);
  // The picture starts hidden; it has to be activated before it can be seen.
  object.SetActive(false);
  return banner;
}

// A long text in a view of its own that scrolls it.
engine::Text* AddScrolledText(GameObject& sheet) {
  GameObject& content =
      ui::template_parts::VerticalScroll(sheet, "Scroll", {520.0f, 760.0f}, {}, "text");
  // The text sits directly on the scrolled object, and the fitter is there to make that object
  // follow the text's height.
  auto* text = content.AddComponent<engine::Text>();
  text->SetRaycastTarget(false);
  content.AddComponent<engine::LayoutElement>();
  content.AddComponent<ui::TextHeightFitter>();
  return text;
}

// Both sheets and all three buttons are built here, and Riyoukiyaku::Show picks the ones for its
// mode. The close button, from x -100 to 100, overlaps the other two, which span -230 to -30 and
// 30 to 230. That works only because Show never activates it together with them.
bool BuildRiyoukiyaku(GameObject& root) {
  ScreenRoot(root);
  auto* popup = root.AddComponent<Riyoukiyaku>();
  GameObject& consent = Child(root, "sheetConsent", {560.0f, 800.0f});
  popup->sheetConsent = &consent;
  popup->textConsent = AddScrolledText(consent);
  GameObject& menu = Child(root, "sheetMenu", {560.0f, 800.0f});
  popup->sheetMenu = &menu;
  popup->textMenu = AddScrolledText(menu);
  popup->btnConsent = &AddButton(root, "btnConsent", {130.0f, -460.0f}, popup,
                                 [](Riyoukiyaku& p) { p.OnConsent(); });
  popup->btnDissent = &AddButton(root, "btnDissent", {-130.0f, -460.0f}, popup,
                                 [](Riyoukiyaku& p) { p.OnDissent(); });
  popup->btnClose =
      &AddButton(root, "btnClose", {0.0f, -460.0f}, popup, [](Riyoukiyaku& p) { p.OnClose(); });
  return true;
}

bool BuildSupport(GameObject& root) {
  ScreenRoot(root);
  auto* popup = root.AddComponent<Support>();
  GameObject& types = Child(root, "types", {560.0f, 400.0f}, {0.0f, 200.0f});
  auto* group = types.AddComponent<engine::ToggleGroup>();
  for (int type = 0; type < 4; ++type) {
    const std::string name = "type" + std::to_string(type);
    GameObject& object = *root.GetEngine().CreateObject(name, &types);
    // Offsets run 150, 50, -50, -150 for types 0 to 3. With a height of 80 that leaves gaps of 20,
    // and the outer edges at 190 and -190 stay inside the 400-high parent.
    engine::RectTransform::Of(object)->SetCentered({400.0f, 80.0f}, {0.0f, 150.0f - 100.0f * type});
    object.AddComponent<engine::Image>();
    auto* toggle = object.AddComponent<engine::Toggle>();
    // Type 0 is switched on without a notification and before the listener exists, so
    // OnInquiryTypeSelect is not called for the starting choice.
    toggle->SetIsOnWithoutNotify(type == 0);
    toggle->SetGroup(group);
    toggle->onValueChanged.AddListener(popup, [popup, type](bool on) {
      // Choosing another type also switches the old one off, which is a change too. Going from
      // type 0 to type 2, only the change that turns 2 on may reach the popup.
      if (on) popup->OnInquiryTypeSelect(type);
    });
  }
  GameObject& reply = Child(root, "toggleReply", {400.0f, 80.0f}, {0.0f, -150.0f});
  reply.AddComponent<engine::Image>();
  auto* toggle = reply.AddComponent<engine::Toggle>();
  // The new value is not passed on; Support can read it from toggleReply.
  toggle->onValueChanged.AddListener(popup, [popup](bool) { popup->OnDontNeedReply(); });
  popup->toggleReply = toggle;
  AddButton(root, "btnSend", {130.0f, -460.0f}, popup, [](Support& p) { p.OnSendMail(); });
  AddButton(root, "btnClose", {-130.0f, -460.0f}, popup, [](Support& p) { p.OnClose(); });
  return true;
}

// Works for a popup type that has goParent, the three template name fields and OnClose. Notice and
// EventNotice share the layout and differ in the names handed in.
template <class Popup>
bool BuildNewsPopup(GameObject& root, const char* item, const char* itemSub, const char* sub) {
  ScreenRoot(root);
  auto* popup = root.AddComponent<Popup>();
  popup->goParent = &AddList(root);
  popup->itemTemplate = item;
  popup->itemSubTemplate = itemSub;
  popup->subTemplate = sub;
  AddButton(root, "btnClose", {0.0f, -460.0f}, popup, [](Popup& p) { p.OnClose(); });
  return true;
}

bool BuildNoticeItem(GameObject& root) {
  engine::RectTransform::Of(root)->SetCentered({560.0f, 200.0f});
  root.AddComponent<engine::Image>();
  auto* row = root.AddComponent<NoticeItem>();
  row->goHeader = &Child(root, "goHeader");
  GameObject& bannerHeader = Child(root, "goBannerHeader");
  row->goBannerHeader = &bannerHeader;
  // The title above the picture and the date below it, the new mark beside the title: none
  // drawn over another.
  row->banner = AddBanner(root, {480.0f, 100.0f}, {0.0f, 5.0f});
  // In a row reaching from y -100 to 100, the title takes 55 to 95, the picture -45 to 55 and the
  // date -95 to -55. The title starts at x -190 and the new mark ends at -210, which leaves 20
  // between them.
  row->text_title = AddText(root, "text_title", {30.0f, 75.0f}, {440.0f, 40.0f});
  row->text_postingDate = AddText(root, "text_postingDate", {0.0f, -75.0f}, {480.0f, 40.0f});
  GameObject& mark = Child(root, "goNew", {60.0f, 30.0f}, {-240.0f, 75.0f});
  mark.AddComponent<engine::Image>()->SetRaycastTarget(false);
  row->goNew = &mark;
  // The button is on the root, so a tap anywhere on the row expands it.
  root.AddComponent<engine::Button>()->onClick.AddListener(row, [row] { row->OnExpand(); });
  // Rows start inactive; the code that creates one has to activate it.
  root.SetActive(false);
  return true;
}

// A line of the detail, as tall as the detail's column gives it.
engine::Text* AddLine(GameObject& parent, const char* name) {
  engine::Text* text = AddText(parent, name);
  text->Owner().AddComponent<engine::LayoutElement>()->SetPreferredHeight(60.0f);
  return text;
}

bool BuildNoticeItemSub(GameObject& root) {
  engine::RectTransform::Of(root)->SetCentered({560.0f, 600.0f});
  auto* row = root.AddComponent<NoticeItemSub>();
  row->layoutElement = root.AddComponent<engine::LayoutElement>();
  // Title, date, picture and body one under another, and the row as tall as they are: a long
  // body makes the list scroll instead of running out of the row.
  auto* column = root.AddComponent<engine::VerticalLayoutGroup>();
  column->SetSpacing(10.0f);
  column->SetPadding({.top = 10.0f, .bottom = 20.0f});
  // The column sets the children's heights from their preferred ones; without this the 60 given by
  // AddLine would have no effect.
  column->SetChildControlHeight(true);
  column->SetChildAlignment(engine::TextAnchor::kUpperCenter);
  // The 600 set above is only a starting height. Title, date and body alone need 10 + 60 + 10 + 60
  // + 10 + body + 20, so a body of 300 gives a row of 470.
  root.AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(
      engine::ContentSizeFitter::FitMode::kPreferredSize);
  row->text_title = AddLine(root, "text_title");
  row->text_postingDate = AddLine(root, "text_postingDate");
  row->banner = AddBanner(root);
  engine::Text* body = AddText(root, "text_body", {}, {480.0f, 300.0f});
  body->SetRaycastTarget(true);  // a tap on an address opens it
  body->Owner().AddComponent<engine::LayoutElement>();
  body->Owner().AddComponent<ui::TextHeightFitter>();
  auto* links = body->Owner().AddComponent<NewsLinkText>();
  links->text = body;
  // The row holds the link component rather than the text, so links->text must be set for it to
  // reach the text.
  row->text_body = links;
  root.SetActive(false);
  return true;
}

// The detail popup lists rows as well, but of the expanded kind, which is why itemSub goes into
// itemTemplate.
bool BuildNoticeSub(GameObject& root, const char* itemSub) {
  ScreenRoot(root);
  auto* popup = root.AddComponent<NoticeSub>();
  popup->goParent = &AddList(root);
  popup->itemTemplate = itemSub;
  AddButton(root, "btnClose", {0.0f, -460.0f}, popup, [](NoticeSub& p) { p.OnClose(); });
  return true;
}

}  // namespace

void RegisterHomeServiceScreens() {
  using engine::TemplateRegistry;
  // A default-made Templates supplies the host's own default names, so the names are not repeated
  // here.
  const ui::MenuPopup::Templates names;
  TemplateRegistry::Register(names.Riyoukiyaku, BuildRiyoukiyaku);
  TemplateRegistry::Register(names.Support, BuildSupport);
  TemplateRegistry::Register(names.Notice, [](GameObject& root) {
    return BuildNewsPopup<Notice>(root, kNoticeItem, kNoticeItemSub, kNoticeSub);
  });
  TemplateRegistry::Register(names.EventNotice, [](GameObject& root) {
    return BuildNewsPopup<EventNotice>(root, kEventNoticeItem, kEventNoticeItemSub,
                                       kEventNoticeSub);
  });
  // Both news lists share one row builder, so a change to its layout shows in both.
  for (const char* item : {kNoticeItem, kEventNoticeItem}) {
    TemplateRegistry::Register(item, BuildNoticeItem);
  }
  for (const char* itemSub : {kNoticeItemSub, kEventNoticeItemSub}) {
    TemplateRegistry::Register(itemSub, BuildNoticeItemSub);
  }
  TemplateRegistry::Register(kNoticeSub,
                             [](GameObject& root) { return BuildNoticeSub(root, kNoticeItemSub); });
  TemplateRegistry::Register(
      kEventNoticeSub, [](GameObject& root) { return BuildNoticeSub(root, kEventNoticeItemSub); });

  ui::PopupOpeners& openers = ui::PopupOpeners::Get();
  // The argument types of each opener must match the parameters of the method it is given. Support
  // takes none and names no method.
  openers.Riyoukiyaku =
      ui::PopupOpener<bool, ui::OnOkCancelDelegate>::Of<Riyoukiyaku>(&Riyoukiyaku::Show);
  openers.Support = ui::PopupOpener<>::Of<Support>();
  openers.Notice = ui::PopupOpener<ui::OnOkDelegate>::Of<Notice>(&Notice::Show);
  openers.EventNotice = ui::PopupOpener<ui::OnOkDelegate>::Of<EventNotice>(&EventNotice::Show);
  using Detail = ui::PopupOpener<bool, std::string, std::string, std::string, std::string>;
  // The detail openers also open Notice and EventNotice, not NoticeSub; only the method differs,
  // Show_2 instead of Show.
  openers.NoticeDetail = Detail::Of<Notice>(&Notice::Show_2);
  openers.EventNoticeDetail = Detail::Of<EventNotice>(&EventNotice::Show_2);
}

}  // namespace dobon::home
