/*
 * Builds the object trees of the name popups in code and registers them as templates. Each builder
 * adds the popup component first, because the buttons and the field created after it need its
 * pointer for their listeners. The created parts are then stored in the popup's scene fields,
 * which its methods read later.
 */
#include "home/player_name_screens.h"

#include <string>
#include <utility>

#include "engine/button.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/input_field.h"
#include "engine/rect_transform.h"
#include "engine/template_registry.h"
#include "engine/text.h"
#include "home/player_name_change.h"
#include "home/player_name_input.h"
#include "ui/common_member_info.h"
#include "ui/menu_popup.h"
#include "ui/popup_openers.h"
#include "ui/template_parts.h"

namespace dobon::home {
namespace {

using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::Vec2;

using ui::template_parts::AddText;
using ui::template_parts::Child;

// The size is fixed, and the button is returned so that each caller can attach its own listener.
engine::Button* AddButton(GameObject& parent, std::string name, Vec2 position) {
  GameObject& object = Child(parent, std::move(name), {200.0f, 80.0f}, position);
  object.AddComponent<Image>();
  return object.AddComponent<engine::Button>();
}

// A single-line name field whose end of editing goes to the popup's EndEdit.
template <class Popup>
engine::InputField* AddNameField(GameObject& root, Popup* popup, Vec2 position) {
  // The popup tests find this object by the name Input, as they do the OK buttons, so a rename has
  // to reach them too.
  GameObject& object = Child(root, "Input", {480.0f, 80.0f}, position);
  object.AddComponent<Image>();
  auto* field = object.AddComponent<engine::InputField>();
  field->SetTextComponent(AddText(object, "Text", {460.0f, 70.0f}, {}));
  field->onEndEdit.AddListener(popup, [popup](const std::string&) { popup->EndEdit(); });
  return field;
}

void ScreenRoot(GameObject& root) {
  RectTransform::Of(root)->SetStretched();
  root.AddComponent<Image>()->SetColor(engine::Color::Clear());
}

bool BuildPlayerNameInput(GameObject& root) {
  ScreenRoot(root);
  auto* popup = root.AddComponent<PlayerNameInput>();
  // The node starts without a panel; PlayerNameInput::Show instantiates the member template under
  // it.
  popup->goMemberInfo = &Child(root, "MemberInfo", {560.0f, 360.0f}, {0.0f, 220.0f});
  popup->input = AddNameField(root, popup, {0.0f, -60.0f});
  engine::Button* ok = AddButton(root, "OK", {0.0f, -220.0f});
  ok->onClick.AddListener(popup, [popup] { popup->OnOK(); });
  popup->btnOk = ok;
  return true;
}

// The panel has the same 560 by 360 size as the MemberInfo node it is placed under, so a change to
// one should be matched in the other.
bool BuildMemberInfo(GameObject& root) {
  RectTransform::Of(root)->SetCentered({560.0f, 360.0f});
  auto* info = root.AddComponent<ui::Common_MemberInfo>();
  // The photo spans x from -270 to -30 and the texts from -10 to 270, which leaves a gap of 20 and
  // stays inside the panel's width.
  info->imgMemberPhot =
      Child(root, "Photo", {240.0f, 320.0f}, {-150.0f, 0.0f}).AddComponent<Image>();
  info->txtCharaName = AddText(root, "Name", {280.0f, 60.0f}, {130.0f, 80.0f});
  info->txtSchool = AddText(root, "School", {280.0f, 60.0f}, {130.0f, 0.0f});
  info->txtCastName = AddText(root, "CastName", {280.0f, 60.0f}, {130.0f, -80.0f});
  return true;
}

bool BuildAccountChangeName(GameObject& root) {
  ScreenRoot(root);
  auto* popup = root.AddComponent<AccountChangeName>();
  popup->oldName = AddText(root, "OldName", {480.0f, 80.0f}, {0.0f, 120.0f});
  popup->input = AddNameField(root, popup, {0.0f, 0.0f});
  engine::Button* ok = AddButton(root, "OK", {120.0f, -160.0f});
  ok->onClick.AddListener(popup, [popup] { popup->OnOK(); });
  popup->btn_OK = ok;
  // With centres 240 apart and buttons 200 wide, Cancel and OK have a gap of 40 between them.
  // Cancel is not stored in the popup, as no method changes its state.
  AddButton(root, "Cancel", {-120.0f, -160.0f})->onClick.AddListener(popup, [popup] {
    popup->OnCancel();
  });
  return true;
}

}  // namespace

void RegisterAccountNameScreens() {
  using engine::TemplateRegistry;
  TemplateRegistry::Register(PlayerNameInput::kTemplate, BuildPlayerNameInput);
  TemplateRegistry::Register(PlayerNameInput::kMemberInfoTemplate, BuildMemberInfo);
  // The key is read from a default-built Templates, so it follows the popup host's default name.
  TemplateRegistry::Register(ui::MenuPopup::Templates{}.AccountChangeName, BuildAccountChangeName);
  ui::PopupOpeners::Get().AccountChangeName = ui::PopupOpener<>::Of<AccountChangeName>();
}

}  // namespace dobon::home
