#pragma once

#include <memory>
#include <string>

#include "engine/button.h"
#include "engine/text.h"
#include "engine/weak_ref.h"
#include "net/api/result_type.h"
#include "ui/abstract_popup.h"

namespace dobon::api {
class Protocol;
}

namespace dobon::ui {

// The one dialog for a failed server call. It picks the message from the outcome and the
// server's answer, applies the answer's account effects (new terms, a wiped account) and,
// on OK, moves the app on as the answer asks: stay, the store, the title or home.
class DialogNetError : public AbstractPopup {
 public:
  // What the finish callback receives.
  static constexpr int RESULT_NORMAL = 0;
  static constexpr int RESULT_RETRY = 1;
  static constexpr int RESULT_CANCEL = 2;

  // Where OK leads.
  enum nextSceneType : int {
    next_nomove = 1,
    next_title = 2,
    next_store = 3,
    next_home = 4,
  };

  engine::WeakRef<engine::Text> text;
  engine::WeakRef<engine::Button> buttonOK;
  engine::WeakRef<engine::Button> buttonCancel;
  engine::WeakRef<engine::Button> buttonRetry;
  OnFinishDelegate onFinish;
  std::shared_ptr<api::Protocol> protocol;  // the failed command; may be null
  nextSceneType nextScene = next_title;

  // Decides the message and where OK leads, shows OK alone and plays the error sound.
  void Show(api::RESULTTYPE result, std::shared_ptr<api::Protocol> failed,
            OnFinishDelegate callback);
  // The button sound, close, the callback with RESULT_NORMAL, then on to the next place.
  void OnOK();

  // The store address a server answer may send the player to: only web pages are opened.
  static bool IsOpenableUrl(const std::string& url);
};

}  // namespace dobon::ui
