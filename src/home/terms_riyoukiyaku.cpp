/*
 * Runs the terms-of-use popup from opening to its single answer. Show sets up one of two modes and
 * starts DownLoad, which waits for the text and fills that mode's sheet, or passes a failure to
 * OnDownLoadFailed. request_ is set from the start of a download until its result is taken, and
 * OnDisable relies on that to know whether one was broken off. The buttons and the failure path
 * all end in Finish.
 */
#include "home/terms_riyoukiyaku.h"

#include <utility>

#include "app/const_define.h"
#include "app/game_data.h"
#include "ui/button_sound.h"
#include "ui/indicator.h"
#include "ui/menu_popup.h"

namespace dobon::home {
namespace {

void SetActive(const engine::WeakRef<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

void SetText(const engine::WeakRef<engine::Text>& text, std::string value) {
  if (engine::Text* t = text.Get()) t->SetText(std::move(value));
}

}  // namespace

// Scanning byte by byte works for UTF-8, as the byte 0x20 never occurs inside a multi-byte
// character. Each space grows from one byte to two, so "a b" goes from 3 bytes to 4; the reserve
// has room for one space in every eight bytes.
std::string Riyoukiyaku::WithNoBreakSpaces(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (const char c : text) {
    if (c == ' ') {
      out += "\xC2\xA0";
    } else {
      out += c;
    }
  }
  return out;
}

void Riyoukiyaku::Show(bool consentMode, ui::OnOkCancelDelegate callback) {
  SetText(textConsent, {});
  SetText(textMenu, {});
  consent = consentMode;
  onOkCancel = std::move(callback);
  SetActive(sheetConsent, consent);
  SetActive(btnConsent, consent);
  SetActive(btnDissent, consent);
  SetActive(sheetMenu, !consent);
  SetActive(btnClose, !consent);
  StartCoroutine(DownLoad());
}

engine::Routine Riyoukiyaku::DownLoad() {
  if (ui::Indicator* indicator = ui::Indicator::Instance()) indicator->Show(1.0f);
  request_ = engine::WebRequest::Get(app::ConstDefine::URL_Riyoukiyaku());
  request_->Send();
  co_await engine::WaitUntil([this] { return request_ == nullptr || request_->isDone(); });
  if (request_ == nullptr) co_return;  // given up while hidden
  if (ui::Indicator* indicator = ui::Indicator::Instance()) indicator->Hide();
  // The request leaves request_ before the result is handled: the error dialog covers this popup,
  // and OnDisable would otherwise take the download for a broken-off one and have it repeated.
  std::shared_ptr<engine::WebRequest> done = std::move(request_);
  if (done->isNetworkError() || done->errorKind() != engine::WebError::kNone) {
    OnDownLoadFailed();
    co_return;
  }
  SetText(consent ? textConsent : textMenu, WithNoBreakSpaces(done->text()));
}

void Riyoukiyaku::OnEnable() {
  // Show starts the first download itself; only one that OnDisable broke off is repeated here.
  if (!restart_) return;
  restart_ = false;
  StartCoroutine(DownLoad());
}

void Riyoukiyaku::OnDisable() {
  if (request_ == nullptr) return;
  request_.reset();
  restart_ = true;
  if (ui::Indicator* indicator = ui::Indicator::Instance()) indicator->Hide();
}

void Riyoukiyaku::OnDownLoadFailed() {
  ui::MenuPopup* host = ui::MenuPopup::Instance();
  if (host == nullptr) {
    Finish(false);
    return;
  }
  host->ShowDialogOK("", std::string(app::ConstDefine::TXT_NetworkError),
                     [self = engine::WeakRef<Riyoukiyaku>(this)] {
                       if (Riyoukiyaku* popup = self.Get()) popup->Finish(false);
                     });
}

void Riyoukiyaku::OnConsent() {
  if (finished_ || !consent) return;
  ui::PlayButtonSE();
  app::GameData& data = app::GameData::Instance();
  // 0 means there is no new version: with 3 stored and 0 on offer, 3 stays.
  if (data.newContractVerId != 0) data.contractVerId = data.newContractVerId;
  data.Save();
  data.needDispKiyaku = false;
  Finish(true);
}

void Riyoukiyaku::OnDissent() {
  if (finished_ || !consent) return;
  ui::PlayCancelSE();
  Finish(false);
}

void Riyoukiyaku::OnClose() {
  if (finished_ || consent) return;
  ui::PlayButtonSE();
  Finish(true);
}

void Riyoukiyaku::Finish(bool agreed) {
  if (finished_) return;
  // Set before the callback runs, so a second Finish caused by the callback does nothing.
  finished_ = true;
  // The answer goes out first and the popup closes after it, so a popup the answer opens is
  // pushed above this one and simply stays on top when this one goes.
  ui::OnOkCancelDelegate callback = std::move(onOkCancel);
  if (callback) callback(agreed);
  Close();
}

}  // namespace dobon::home
