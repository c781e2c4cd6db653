/*
 * Turns the outcome of a failed server call into a message and a destination, and acts on the
 * destination when OK is tapped. Show starts from the general error text and the title. The
 * server's answer overrides them only for API_FIALED with a command present, while a time-out
 * changes the text alone. The choice is kept in the dialog until OnOK picks it up.
 */
#include "ui/dialog_net_error.h"

#include <utility>

#include "app/const_language.h"
#include "app/game_data.h"
#include "app/utility.h"
#include "engine/game_object.h"
#include "net/api/protocol.h"
#include "platform/browser.h"
#include "ui/button_sound.h"
#include "ui/menu_popup.h"
#include "ui/scene_flow.h"

namespace dobon::ui {
namespace {

constexpr const char* kErrorSound = "se_010_03";

void SetShown(engine::Component* component, bool shown) {
  if (component != nullptr) component->Owner().SetActive(shown);
}

}  // namespace

bool DialogNetError::IsOpenableUrl(const std::string& url) {
  return platform::DesktopBrowser::IsWebUrl(url);
}

void DialogNetError::Show(api::RESULTTYPE result, std::shared_ptr<api::Protocol> failed,
                          OnFinishDelegate callback) {
  onFinish = std::move(callback);
  protocol = std::move(failed);
  std::string message(app::ConstLanguage::netError);
  nextScene = next_title;

  // Without the command there is no answer to read: the plain error, then the title.
  if (result == api::RESULTTYPE::API_FIALED && protocol) {
    const api::Protocol& answer = *protocol;
    if (!answer.dialogMsg.empty()) message = answer.dialogMsg;
    // Type 2 adds the code after a blank line: an empty dialogMsg with code 20 gives the general
    // text, two line breaks and "resultCode=20".
    if (answer.resultType == 2) {
      message += "\n";
      message += "\nresultCode=" + std::to_string(answer.resultCode);
    }
    switch (answer.nextSceneType) {
      case 1:
        nextScene = next_nomove;
        break;
      case 2:
        nextScene = next_store;
        break;
      case 3: {
        app::GameData& data = app::GameData::Instance();
        // The account data changes here, while the dialog is being set up, not when OK is tapped.
        if (answer.resultCode == 102) {
          // The terms changed: they are shown again at the next login.
          data.newContractVerId = answer.newContractVerId;
          data.needDispKiyaku = true;
        } else if (answer.resultCode == 302) {
          data.Clear();
        }
        nextScene = next_title;
        break;
      }
      case 4:
        nextScene = next_home;
        break;
      // Other values, such as 0 or 7, keep the title chosen at the start.
      default:
        break;
    }
  } else if (result == api::RESULTTYPE::WWW_TIMEOUT) {
    message = std::string(app::ConstLanguage::netTimtOutError);
  }

  if (engine::Text* body = text.Get()) body->SetText(message);
  SetShown(buttonOK.Get(), true);
  SetShown(buttonRetry.Get(), false);
  SetShown(buttonCancel.Get(), false);
  PlaySE(kErrorSound);
}

void DialogNetError::OnOK() {
  if (!IsAlive()) return;
  PlayButtonSE();
  // What is needed later goes into locals, because no member may be read once Close has run.
  const nextSceneType next = nextScene;
  OnFinishDelegate callback = std::move(onFinish);
  const std::string storeUrl = protocol ? protocol->storeUrl : std::string();
  Close();
  if (callback) callback(RESULT_NORMAL);
  switch (next) {
    case next_home:
      // Going home drops the popups still open; the other destinations leave them on the stack.
      if (MenuPopup* host = MenuPopup::Instance()) host->CloseAll();
      SceneFlow::GoHome();
      break;
    case next_store:
      // An address that fails the check opens nothing, and the player stays on the current scene.
      if (IsOpenableUrl(storeUrl)) app::Utility::OpenWeb(storeUrl);
      break;
    case next_title:
      SceneFlow::GoToTitle();
      break;
    case next_nomove:
      break;
  }
}

}  // namespace dobon::ui
