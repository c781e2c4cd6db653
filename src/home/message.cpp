/*
 * Runs the message composer, in which a player builds a message from ready-made words, together
 * with its confirmation, full-text and example popups. Build makes a tab and a word list for each
 * word type of the master data; tapped words collect in inputDatas, which feeds the shown text,
 * the counter, the send button and the ids that are posted. Sending goes through a confirmation,
 * and only a yes posts the ids and closes the composer. Examples come separately from an asset
 * bundle as JSON. Callbacks that may outlive a popup hold weak references to it.
 */
#include "home/message.h"

#include <algorithm>
#include <boost/json.hpp>
#include <cctype>
#include <climits>
#include <utility>

#include "app/const_language.h"
#include "app/game_data.h"
#include "app/master_data.h"
#include "app/utility.h"
#include "content/bundle_manager.h"
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/layout_element.h"
#include "engine/rect_transform.h"
#include "home/screen_helpers.h"
#include "net/api/client.h"
#include "net/api/protocol.h"
#include "ui/button_sound.h"
#include "ui/menu_popup.h"

namespace dobon::home {
namespace {

namespace json = boost::json;
using screen::HideIndicator;
using screen::ShowError;
using screen::ShowIndicator;

// Only the first occurrence of the key is replaced, and a text without the key comes back
// unchanged.
std::string Replace(std::string text, std::string_view key, const std::string& value) {
  const std::size_t at = text.find(key);
  if (at != std::string::npos) text.replace(at, key.size(), value);
  return text;
}

}  // namespace

// ---- tab

void MessageToggle::Set(int index, const app::mstIdolMessageWordType& type,
                        engine::ToggleGroup* group, bool on,
                        std::function<void(int)> onChangePage) {
  num = index;
  wordType = type.wordType;
  onChange = std::move(onChangePage);
  if (engine::Text* title = txtTitle.Get()) {
    title->SetText(type.wordTypeName);
    title->SetColor(on ? colorOn : colorOff);
  }
  // The state and the group are set before the listener is added, so setting up the tab does not
  // itself report a page change.
  if (engine::Toggle* t = toggle.Get()) {
    t->SetIsOnWithoutNotify(on);
    t->SetGroup(group);
    t->onValueChanged.AddListener(this, [this](bool value) { OnValueChanged(value); });
  }
}

// Switching off only recolours the title; the page change is reported by the tab that goes on. The
// callback is copied first, so it stays valid even if the call replaces onChange.
void MessageToggle::OnValueChanged(bool on) {
  if (engine::Text* title = txtTitle.Get()) title->SetColor(on ? colorOn : colorOff);
  if (on && onChange) {
    std::function<void(int)> callback = onChange;
    callback(num);
  }
}

// ---- word button

void MessageItem::Set(const app::mstIdolMessageWord& record,
                      std::function<void(const MessageItem&)> tap) {
  wordId = record.wordId;
  word = record.word;
  onTap = std::move(tap);
  if (engine::Text* text = txtWord.Get()) text->SetText(word);
}

void MessageItem::OnClick() {
  if (!onTap) return;
  // The call runs on a copy, so the function stays alive even if the handler gives this button a
  // new one.
  std::function<void(const MessageItem&)> callback = onTap;
  callback(*this);
}

// ---- confirmation

void MessageConfirm::Set(const std::string& message, std::function<void(bool)> onOkCancel) {
  if (engine::Text* text = txtMessage.Get()) text->SetText(message);
  callback = std::move(onOkCancel);
}

void MessageAll::ShowAllMessage(const std::string& message, ui::OnOkDelegate ok) {
  onOK = std::move(ok);
  if (engine::Text* text = txtMessage.Get()) {
    if (engine::RectTransform* rect = engine::RectTransform::Of(text->Owner())) {
      // No vertical offsets: the text spans its panel's height; the horizontal ones are kept.
      rect->SetSizeDelta({rect->SizeDelta().x, 0.0f});
      rect->SetAnchoredPosition({rect->AnchoredPosition().x, 0.0f});
    }
    text->SetText(message);
    if (auto* layout = text->Owner().GetComponent<engine::LayoutElement>()) {
      layout->SetPreferredHeight(-1.0f);
    }
  }
  // The panel is activated last, when its text and layout are already set.
  Owner().SetActive(true);
}

void MessageAll::OnCloce() {
  ui::PlayButtonSE();
  // The callback is taken out of the member before it is called, so another tap finds none and
  // cannot run it twice. The explicit null is needed because a moved-from std::function has no
  // guaranteed value.
  ui::OnOkDelegate ok = std::move(onOK);
  onOK = nullptr;
  if (ok) ok();
  Close();
}

// Both answers empty the member before calling, so the question is answered once, whichever button
// is tapped next. The answer is given before the popup closes.
void MessageConfirm::OnOk() {
  ui::PlayButtonSE();
  std::function<void(bool)> answer = std::move(callback);
  callback = nullptr;
  if (answer) answer(true);
  Close();
}

void MessageConfirm::OnCancel() {
  ui::PlayCancelSE();
  std::function<void(bool)> answer = std::move(callback);
  callback = nullptr;
  if (answer) answer(false);
  Close();
}

// ---- examples

bool ScriptableExampleMessage::Parse(const std::string& bytes) {
  // The list is emptied first and refilled only after every entry has passed, so a failed parse
  // leaves it empty, not half filled.
  lstInfo.clear();
  boost::system::error_code error;
  const json::value root = json::parse(json::string_view(bytes.data(), bytes.size()), error);
  const json::object* object = error ? nullptr : root.if_object();
  const json::value* list = object ? object->if_contains("lstInfo") : nullptr;
  if (list == nullptr || !list->is_array()) return false;
  std::vector<Info> entries;
  for (const json::value& item : list->get_array()) {
    const json::object* entry = item.if_object();
    if (entry == nullptr) return false;
    // The number and the text are required. The number must be a JSON integer that fits 32 bits,
    // so 3 passes while 3.0 or "3" rejects the whole document. A missing isUse is accepted and
    // counts as false, but one that is not a boolean is rejected.
    const json::value* no = entry->if_contains("no");
    const json::value* text = entry->if_contains("exampleMessage");
    const json::value* use = entry->if_contains("isUse");
    if (no == nullptr || !no->is_int64() || no->get_int64() < INT32_MIN ||
        no->get_int64() > INT32_MAX || text == nullptr || !text->is_string() ||
        (use != nullptr && !use->is_bool())) {
      return false;
    }
    entries.push_back({static_cast<std::int32_t>(no->get_int64()), std::string(text->get_string()),
                       use != nullptr && use->get_bool()});
  }
  lstInfo = std::move(entries);
  return true;
}

// Works on a copy, so lstInfo keeps the order of the document. Used entries numbered 3 and 2 with
// an unused 1 come out as 2, 3; the stable sort keeps entries with equal numbers in document
// order.
std::vector<ScriptableExampleMessage::Info> ScriptableExampleMessage::Listed() const {
  std::vector<Info> listed = lstInfo;
  std::stable_sort(listed.begin(), listed.end(),
                   [](const Info& a, const Info& b) { return a.no < b.no; });
  std::erase_if(listed, [](const Info& info) { return !info.isUse; });
  return listed;
}

void MessageExample::LoadScriptable() {
  content::BundleManager* bundles = content::BundleManager::Instance();
  if (bundles == nullptr) return;
  std::string bundle = kBundle;
  // The bundle is asked for by its lower-case name. The characters pass through unsigned char
  // because tolower is undefined for negative values.
  std::transform(bundle.begin(), bundle.end(), bundle.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  bundles->LoadAsset(bundle, kAsset, engine::AssetType::kData,
                     [self = engine::WeakRef<MessageExample>(this)](engine::AssetPtr asset) {
                       MessageExample* popup = self.Get();
                       // The popup may have been closed while the asset was loading; then, or when
                       // no asset came, nothing is filled.
                       if (popup == nullptr || asset == nullptr) return;
                       ScriptableExampleMessage examples;
                       if (examples.Parse(asset->Bytes())) popup->Fill(examples);
                     });
}

void MessageExample::Fill(const ScriptableExampleMessage& examples) {
  engine::GameObject* parent = content.Get();
  if (parent == nullptr) return;
  for (const ScriptableExampleMessage::Info& info : examples.Listed()) {
    auto* row = app::Utility::Instantiate<MessageExampleItem>(itemTemplate, parent);
    if (row == nullptr) continue;
    if (engine::Text* text = row->txtMessage.Get()) text->SetText(info.exampleMessage);
    items.emplace_back(row);
  }
}

void MessageExample::OnCloce() {
  ui::PlayButtonSE();
  Close();
}

// ---- composer

std::string Message::WordIds(const std::vector<Word>& words) {
  // Ids follow the order of tapping and repeats are kept: words 12, 7 and 12 give "12|7|12". No
  // words give an empty string.
  std::string ids;
  for (const Word& word : words) {
    if (!ids.empty()) ids += '|';
    ids += std::to_string(word.wordId);
  }
  return ids;
}

void Message::Show() {
  // The page is reset before Build, which compares each tab's number with it to choose the tab
  // that starts switched on.
  page = 0;
  inputDatas.clear();
  if (engine::Button* send = btnSend.Get()) send->SetInteractable(false);
  Build();
  ShowPage();
  Redraw();
}

void Message::Build() {
  const app::MasterData& master = app::MasterData::Instance();
  engine::GameObject* strip = tsGroup.Get();
  engine::GameObject* listsParent = listParent.Get();
  if (!master.mstIdolMessageWordTypeList || !master.mstIdolMessageWordList || strip == nullptr ||
      listsParent == nullptr)
    return;
  // The index counts only types that are present, so a null record leaves no gap in the tab
  // numbers or their positions.
  int index = 0;
  for (const auto& type : *master.mstIdolMessageWordTypeList) {
    if (type == nullptr) continue;
    const int i = index++;
    if (auto* tab = app::Utility::Instantiate<MessageToggle>(toggleTemplate, strip)) {
      tab->Owner().SetName("toggle" + std::to_string(i));
      tab->GetTransform().SetLocalPosition({i * kTabWidth + kTabOrigin, 0.0f, 0.0f});
      tab->Set(i, *type, toggleGroup.Get(), i == page,
               [self = engine::WeakRef<Message>(this)](int tabIndex) {
                 if (Message* popup = self.Get()) popup->OnChangePage(tabIndex);
               });
      toggles.emplace_back(tab);
    }
    engine::GameObject* list = app::Utility::Instantiate(listTemplate, listsParent);
    // The entry is added even when the list could not be made: ShowPage compares positions in
    // lists with the page number, so skipping one would shift all later pages.
    lists.emplace_back(list);
    if (list == nullptr) continue;
    list->SetName("list" + std::to_string(i));
    engine::GameObject* words = list->FindDescendant("Content");
    // A template without a "Content" child takes the words directly under its root.
    if (words == nullptr) words = list;
    for (const auto& record : *master.mstIdolMessageWordList) {
      if (record == nullptr || record->wordType != type->wordType) continue;
      auto* item = app::Utility::Instantiate<MessageItem>(itemTemplate, words);
      if (item == nullptr) continue;
      item->Owner().SetName("word" + std::to_string(record->wordId));
      item->Set(*record, [self = engine::WeakRef<Message>(this)](const MessageItem& tapped) {
        if (Message* popup = self.Get()) popup->OnWord(tapped);
      });
    }
  }
}

// Exactly the list at the page's position is active; every other one is hidden.
void Message::ShowPage() {
  for (std::size_t i = 0; i < lists.size(); ++i) {
    if (engine::GameObject* list = lists[i].Get()) list->SetActive(static_cast<int>(i) == page);
  }
}

// The text is rebuilt from inputDatas after each change, which keeps the shown message and the ids
// to be posted in step.
void Message::Redraw() {
  std::string text;
  for (const Word& word : inputDatas) text += word.word;
  if (engine::Text* input = txtInput.Get()) input->SetText(text);
}

void Message::OnChangePage(int index) {
  // Choosing the page already shown makes no sound and changes nothing.
  if (index == page) return;
  ui::PlayButtonSE();
  page = index;
  ShowPage();
}

void Message::OnWord(const MessageItem& item) {
  ui::PlayButtonSE();
  // The limit is checked before adding, so the list never grows past maxWordCount through this
  // method. At the limit the tap brings up a dialog and the message stays as it is.
  if (static_cast<std::int64_t>(inputDatas.size()) >= maxWordCount) {
    if (ui::MenuPopup* host = ui::MenuPopup::Instance())
      host->ShowDialogOK("", std::string(app::ConstLanguage::messageOverAlert));
    return;
  }
  inputDatas.push_back({item.wordId, item.word});
  Redraw();
}

void Message::OnDeleteMessage() {
  ui::PlayButtonSE();
  // Removes the last word as a whole, not a single character. An empty message only plays the
  // sound and is redrawn.
  if (!inputDatas.empty()) inputDatas.pop_back();
  Redraw();
}

// The button and the counter follow inputDatas each frame, so the methods that change the list
// need not touch them. With three words and a limit of ten, a pattern "{0}/{1}" would read "3/10".
void Message::Update() {
  if (engine::Button* send = btnSend.Get()) send->SetInteractable(!inputDatas.empty());
  if (engine::Text* count = txtWordCount.Get()) {
    count->SetText(Replace(Replace(std::string(app::ConstLanguage::messageCnt), "{0}",
                                   std::to_string(inputDatas.size())),
                           "{1}", std::to_string(maxWordCount)));
  }
}

void Message::OnSendMessage() {
  if (inputDatas.empty()) return;
  ui::MenuPopup* host = ui::MenuPopup::Instance();
  if (host == nullptr) return;
  ui::PlayButtonSE();
  auto* confirm = host->AddChild<MessageConfirm>(nullptr, MessageConfirm::kTemplate);
  if (confirm == nullptr) return;
  const engine::Text* input = txtInput.Get();
  // The confirmation shows the text on screen, but Send builds the ids from inputDatas when the
  // player agrees.
  confirm->Set(input ? input->GetText() : std::string(),
               [self = engine::WeakRef<Message>(this)](bool ok) {
                 if (Message* popup = self.Get(); popup && ok) popup->Send();
               });
}

void Message::Send() {
  api::Client* client = api::Client::Instance();
  const std::string ids = WordIds(inputDatas);
  if (client != nullptr &&
      client->PostMessage(ids, [](api::RESULTTYPE result, const std::shared_ptr<api::Protocol>& p) {
        // The indicator goes away for any result, before a possible error is shown. The reply
        // captures nothing of the composer, which Send closes without waiting for it.
        HideIndicator();
        if (result != api::RESULTTYPE::SUCCESS) ShowError(result, p);
      })) {
    // Shown only if PostMessage returned true; otherwise there would be no reply to hide it again.
    ShowIndicator();
  }
  Close();
}

void Message::OnExample() {
  ui::MenuPopup* host = ui::MenuPopup::Instance();
  if (host == nullptr) return;
  ui::PlayButtonSE();
  if (auto* examples = host->AddChild<MessageExample>(nullptr, MessageExample::kTemplate))
    examples->LoadScriptable();
}

float Message::StripX() const {
  const engine::GameObject* strip = tsGroup.Get();
  return strip ? strip->GetTransform().LocalPosition().x : 0.0f;
}

// Moves the strip one tab width to the right, as long as it lies left of zero. Taps during a slide
// are ignored, so the target is always worked out from a resting position.
void Message::OnRight() {
  if (isClicked || tsGroup.Get() == nullptr || !(StripX() < 0.0f)) return;
  ui::PlayButtonSE();
  isClicked = true;
  StartCoroutine(Slide(StripX() + kTabWidth));
}

void Message::OnLeft() {
  // This is the strip's x at which its last tab reaches the end of the view. With few tabs the
  // limit can be zero or more, and a strip resting at zero then does not move left.
  const float limit = kStripView - kTabWidth * static_cast<float>(toggles.size());
  if (isClicked || tsGroup.Get() == nullptr || !(StripX() > limit)) return;
  ui::PlayButtonSE();
  isClicked = true;
  StartCoroutine(Slide(StripX() - kTabWidth));
}

engine::Routine Message::Slide(float target) {
  float elapsed = 0.0f;
  while (elapsed < kSlideSeconds) {
    co_await engine::NextFrame();
    elapsed += static_cast<float>(GetEngine().GetClock().DeltaTime());
    engine::GameObject* strip = tsGroup.Get();
    if (strip == nullptr) break;
    engine::Vec3 at = strip->GetTransform().LocalPosition();
    // Each frame covers a growing share of the distance still left. From 0 to 100, frames at a
    // quarter, half, three quarters and all of the time give 25, 62.5, 90.625 and 100.
    at.x += (target - at.x) * std::min(1.0f, elapsed / kSlideSeconds);
    strip->GetTransform().SetLocalPosition(at);
  }
  if (engine::GameObject* strip = tsGroup.Get()) {
    engine::Vec3 at = strip->GetTransform().LocalPosition();
    // Sets the exact target, so rounding errors do not add up over many slides and upset the limit
    // checks.
    at.x = target;
    strip->GetTransform().SetLocalPosition(at);
  }
  // Reached also when the strip vanished during the slide; without it OnLeft and OnRight would
  // stay blocked.
  isClicked = false;
}

void Message::OnClose() {
  ui::PlayCancelSE();
  Close();
}

}  // namespace dobon::home
