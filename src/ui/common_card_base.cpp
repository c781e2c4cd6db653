/*
 * Turns a card record into a picture name, loads that picture from a bundle or from the built-in
 * placeholders, and reports the end of the load. Each load takes a new number when its answer
 * function is made, which turns the answers of earlier loads stale. The subclass supplies the
 * drawing step, which runs before onLoad.
 */
#include "ui/common_card_base.h"

#include <utility>

#include "app/game_data.h"
#include "content/image_loder.h"
#include "engine/weak_ref.h"

namespace dobon::ui {

void Common_Card_Base::SetCardData(std::shared_ptr<app::mstIdolCard> card, OnClickDelegate tap,
                                   OnLoadImageDelegate load, OnLongTapDelegate longTap) {
  mst_ = std::move(card);
  onTap = std::move(tap);
  onLoad = std::move(load);
  onLongTap = std::move(longTap);
  if (!mst_) return;
  const std::string name = CardImageName(mst_->cardId);
  LoadCardImage(name, name);
}

std::string Common_Card_Base::CardImageName(std::string_view id) const {
  // A negative size becomes a huge unsigned value here, so one comparison covers both ends. For id
  // 100101 and the large size, "{0}_l" becomes "100101_l".
  const auto size = static_cast<std::size_t>(cardSize);
  std::string format = size < cardFile.size() ? cardFile[size] : cardFile[1];
  if (const auto at = format.find("{0}"); at != std::string::npos) format.replace(at, 3, id);
  return format;
}

std::string Common_Card_Base::CardImageName(std::int32_t cardId) const {
  return CardImageName(std::to_string(cardId));
}

void Common_Card_Base::OnDestroy() {
  onTap = nullptr;
  onLongTap = nullptr;
  onLoad = nullptr;
}

std::function<void(engine::AssetPtr)> Common_Card_Base::Answer(
    std::function<void(const engine::AssetPtr&)> arrive) {
  // The widget is held weakly because this function may outlive it while a request is open. The
  // null test has to come before the load number is compared.
  return [self = engine::WeakRef<Common_Card_Base>(this), serial = NextLoad(),
          arrive = std::move(arrive)](engine::AssetPtr sprite) {
    Common_Card_Base* card = self.Get();
    if (card == nullptr || !card->IsCurrentLoad(serial)) return;
    if (sprite) arrive(sprite);
    // Copied: the screen may drop this widget from inside its callback.
    if (OnLoadImageDelegate loaded = card->onLoad) loaded();
  };
}

void Common_Card_Base::LoadFromBundle(const std::string& folder, const std::string& file,
                                      std::function<void(const engine::AssetPtr&)> arrive) {
  auto answer = Answer(std::move(arrive));
  if (content::ImageLoder* loader = content::ImageLoder::Instance()) {
    loader->LoadSprite(folder, file, answer, false);
  } else {
    // Without a loader the load still ends: a null sprite skips the drawing but reaches onLoad.
    answer(nullptr);
  }
}

void Common_Card_Base::LoadPlaceholder(std::function<void(const engine::AssetPtr&)> arrive) {
  auto answer = Answer(std::move(arrive));
  if (content::ImageLoder* loader = content::ImageLoder::Instance()) {
    loader->LoadLocalSprite(kDefaultFolder, CardImageName(kDefaultCardId), answer, true);
  } else {
    answer(nullptr);
  }
}

void Common_Card_Base::LoadBundleOrPlaceholder(
    const std::string& folder, const std::string& file,
    std::function<void(const engine::AssetPtr&)> arrive) {
  if (app::GameData::Instance().enableDownloadBundle) {
    LoadFromBundle(folder, file, std::move(arrive));
  } else {
    LoadPlaceholder(std::move(arrive));
  }
}

}  // namespace dobon::ui
