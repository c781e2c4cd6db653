// The templates of the idol message composer, its confirmation and its examples.
#include <string>

#include "engine/engine.h"
#include "engine/image.h"
#include "engine/layout_element.h"
#include "engine/linear_layout_group.h"
#include "engine/rect_transform.h"
#include "engine/template_registry.h"
#include "home/message.h"
#include "ui/menu_popup.h"
#include "ui/popup_openers.h"
#include "ui/template_parts.h"

namespace dobon::home {
namespace {

using engine::GameObject;
using ui::template_parts::AddText;
using ui::template_parts::Child;
using ui::template_parts::ScreenRoot;
using ui::template_parts::TapButton;
using ui::template_parts::VerticalScroll;

// These names are used twice, once to register a builder and once in the popup's template fields.
// Sharing the constant keeps the two in step.
constexpr const char* kToggle = "MessageToggle";
constexpr const char* kList = "MessageList";
constexpr const char* kItem = "MessageItem";
constexpr const char* kExampleItem = "MessageExampleItem";
constexpr engine::Vec2 kButton{200.0f, 72.0f};

// Builds the fixed frame of the composer and hands the popup references to the parts it changes
// later. Tabs, word lists and words are not made here; the popup gets only their template names.
bool BuildMessage(GameObject& root) {
  ScreenRoot(root);
  auto* popup = root.AddComponent<Message>();
  popup->toggleTemplate = kToggle;
  popup->listTemplate = kList;
  popup->itemTemplate = kItem;
  popup->txtInput = AddText(root, "txtInput", {560.0f, 120.0f}, {0.0f, 400.0f});
  popup->txtWordCount = AddText(root, "txtWordCount", {400.0f, 40.0f}, {-80.0f, 320.0f});
  TapButton(root, "btnDelete", {120.0f, 60.0f}, {240.0f, 320.0f}, popup,
            [](Message& m) { m.OnDeleteMessage(); });
  // The tab strip, seen through a window of four tabs between the slide buttons.
  GameObject& window = Child(root, "tabWindow", {Message::kStripView, 60.0f}, {0.0f, 240.0f});
  // The strip is a child of the window, so moving it slides all its tabs together while the window
  // stays put. It starts as wide as the window: 480 px, or four tabs of 120.
  GameObject& strip = Child(window, "tsGroup", {Message::kStripView, 60.0f}, {});
  popup->tsGroup = &strip;
  // The group sits on the strip itself, and MessageToggle::Set takes it as an argument for each
  // tab.
  popup->toggleGroup = strip.AddComponent<engine::ToggleGroup>();
  // The window reaches 240 px from the centre and a slide button, 60 wide at 280, begins at 250,
  // which leaves a 10 px gap on each side.
  TapButton(root, "btnLeft", {60.0f, 60.0f}, {-280.0f, 240.0f}, popup,
            [](Message& m) { m.OnLeft(); });
  TapButton(root, "btnRight", {60.0f, 60.0f}, {280.0f, 240.0f}, popup,
            [](Message& m) { m.OnRight(); });
  // Left empty here. It has the same 560 by 520 size as the scroll view in BuildList, whose root
  // stretches over its parent, so the two sizes should change together.
  popup->listParent = &Child(root, "lists", {560.0f, 520.0f}, {0.0f, -60.0f});
  // Of the buttons only this one is kept in a field, because the popup needs to reach it after the
  // build.
  popup->btnSend = TapButton(root, "btnSend", kButton, {130.0f, -400.0f}, popup,
                             [](Message& m) { m.OnSendMessage(); });
  TapButton(root, "btnExample", kButton, {-130.0f, -400.0f}, popup,
            [](Message& m) { m.OnExample(); });
  TapButton(root, "btnClose", kButton, {0.0f, -490.0f}, popup, [](Message& m) { m.OnClose(); });
  return true;
}

// The text leaves a 20 px margin inside the panel on every side: 520 by 560 within 560 by 600.
bool BuildMessageAll(GameObject& root) {
  ScreenRoot(root);
  auto* popup = root.AddComponent<MessageAll>();
  GameObject& panel = Child(root, "Panel", {560.0f, 600.0f}, {0.0f, 40.0f});
  panel.AddComponent<engine::Image>();
  popup->txtMessage = AddText(panel, "txtMessage", {520.0f, 560.0f}, {});
  // The layout element goes on the text's own object, not on the panel, since it is the text whose
  // height varies with the message.
  popup->txtMessage.Get()->Owner().AddComponent<engine::LayoutElement>();
  TapButton(root, "btnClose", kButton, {0.0f, -340.0f}, popup, [](MessageAll& m) { m.OnCloce(); });
  return true;
}

// Makes one tab without a title, group or listener; those differ per tab and come through
// MessageToggle::Set.
bool BuildToggle(GameObject& root) {
  // The width has to stay kTabWidth, because the strip's window is sized in whole tabs of it.
  engine::RectTransform::Of(root)->SetCentered({Message::kTabWidth, 60.0f});
  root.AddComponent<engine::Image>();
  auto* tab = root.AddComponent<MessageToggle>();
  tab->toggle = root.AddComponent<engine::Toggle>();
  tab->txtTitle = AddText(root, "txtTitle", {Message::kTabWidth, 60.0f}, {});
  return true;
}

// One scrolling word list. VerticalScroll returns the inner content object, and the layout group
// goes there so that the rows are stacked inside the scrolled area.
bool BuildList(GameObject& root) {
  engine::RectTransform::Of(root)->SetStretched();
  GameObject& content = VerticalScroll(root, "Scroll", {560.0f, 520.0f}, {}, "Content");
  content.AddComponent<engine::VerticalLayoutGroup>();
  return true;
}

bool BuildItem(GameObject& root) {
  engine::RectTransform::Of(root)->SetCentered({540.0f, 64.0f});
  // The row is stacked by a vertical layout group, which reads its height from the layout element;
  // it repeats the 64 px of the rect above.
  root.AddComponent<engine::LayoutElement>()->SetPreferredHeight(64.0f);
  root.AddComponent<engine::Image>();
  auto* item = root.AddComponent<MessageItem>();
  item->txtWord = AddText(root, "txtWord", {520.0f, 60.0f}, {});
  // Button and item live on the same object, so the captured pointer refers to a component beside
  // the button.
  root.AddComponent<engine::Button>()->onClick.AddListener(item, [item] { item->OnClick(); });
  return true;
}

bool BuildConfirm(GameObject& root) {
  ScreenRoot(root);
  auto* popup = root.AddComponent<MessageConfirm>();
  popup->txtMessage = AddText(root, "txtMessage", {520.0f, 200.0f}, {0.0f, 100.0f});
  // OK is on the right and cancel on the left, 260 px between centres. At 200 px wide that leaves
  // 60 px between them.
  TapButton(root, "btnOK", kButton, {130.0f, -200.0f}, popup, [](MessageConfirm& p) { p.OnOk(); });
  TapButton(root, "btnCancel", kButton, {-130.0f, -200.0f}, popup,
            [](MessageConfirm& p) { p.OnCancel(); });
  return true;
}

bool BuildExample(GameObject& root) {
  ScreenRoot(root);
  auto* popup = root.AddComponent<MessageExample>();
  popup->itemTemplate = kExampleItem;
  GameObject& content = VerticalScroll(root, "Scroll", {560.0f, 760.0f}, {0.0f, 40.0f}, "Content");
  content.AddComponent<engine::VerticalLayoutGroup>();
  // The popup keeps the content object, not the scroll view, as the parent for its rows.
  popup->content = &content;
  TapButton(root, "btnClose", kButton, {0.0f, -460.0f}, popup,
            [](MessageExample& p) { p.OnCloce(); });
  return true;
}

bool BuildExampleItem(GameObject& root) {
  engine::RectTransform::Of(root)->SetCentered({540.0f, 80.0f});
  root.AddComponent<engine::LayoutElement>()->SetPreferredHeight(80.0f);
  auto* row = root.AddComponent<MessageExampleItem>();
  // The text is 4 px lower than its 80 px row, which keeps neighbouring examples apart.
  row->txtMessage = AddText(root, "txtMessage", {520.0f, 76.0f}, {});
  return true;
}

}  // namespace

// Has to run before any of these popups is opened, since they are created by template name.
void RegisterMessageScreens() {
  using engine::TemplateRegistry;
  // A default-constructed Templates supplies the composer's name, so the registration follows the
  // name the popup host uses by default.
  const ui::MenuPopup::Templates names;
  TemplateRegistry::Register(names.Message, BuildMessage);
  TemplateRegistry::Register(kToggle, BuildToggle);
  TemplateRegistry::Register(kList, BuildList);
  TemplateRegistry::Register(kItem, BuildItem);
  TemplateRegistry::Register(std::string(MessageConfirm::kTemplate), BuildConfirm);
  TemplateRegistry::Register(std::string(MessageAll::kTemplate), BuildMessageAll);
  TemplateRegistry::Register(std::string(MessageExample::kTemplate), BuildExample);
  TemplateRegistry::Register(kExampleItem, BuildExampleItem);
  // Fills the ui layer's opener slot for the composer with Message::Show. Registering the template
  // alone would leave that slot unset.
  ui::PopupOpeners::Get().Message = ui::PopupOpener<>::Of<Message>(&Message::Show);
}

}  // namespace dobon::home
