#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/game_object.h"
#include "engine/routine.h"
#include "engine/text.h"
#include "engine/weak_ref.h"
#include "engine/web_request.h"
#include "ui/abstract_popup.h"

namespace dobon::home {

// The terms of use, fetched from the text host every time the popup opens. In consent mode
// the player agrees (the accepted version is stored) or refuses; in reading mode there is
// only a close button.
class Riyoukiyaku : public ui::AbstractPopup {
 public:
  // Scene data: the two sheets, each a parent object with its text.
  engine::WeakRef<engine::GameObject> sheetConsent;
  engine::WeakRef<engine::GameObject> sheetMenu;
  engine::WeakRef<engine::Text> textConsent;
  engine::WeakRef<engine::Text> textMenu;
  engine::WeakRef<engine::GameObject> btnConsent;
  engine::WeakRef<engine::GameObject> btnDissent;
  engine::WeakRef<engine::GameObject> btnClose;

  bool consent = false;
  ui::OnOkCancelDelegate onOkCancel;

  // The callback gets true for agree and close, false for refuse and a failed download.
  void Show(bool consentMode, ui::OnOkCancelDelegate callback);
  void OnConsent();
  void OnDissent();
  void OnClose();

  // Ordinary spaces become no-break spaces so the text breaks only at its own line feeds.
  static std::string WithNoBreakSpaces(std::string_view text);

 protected:
  // Routines stop while the popup is covered or gone: the download is given up with its
  // busy indicator, and asked for again when the popup is shown once more.
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine DownLoad();
  void OnDownLoadFailed();
  // Closes and reports once; later taps do nothing.
  void Finish(bool agreed);

  std::shared_ptr<engine::WebRequest> request_;
  bool finished_ = false;
  bool restart_ = false;
};

}  // namespace dobon::home
