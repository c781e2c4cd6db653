/*
 * Asks the shared image loader for a page's picture and puts it on `img` from a callback.
 */
#include "ui/introduction_item_base.h"

#include "content/image_loder.h"
#include "engine/game_object.h"

namespace dobon::ui {

void IntroductionItemBase::Set(const std::string& folder, const std::string& file) {
  content::ImageLoder* loader = content::ImageLoder::Instance();
  if (loader == nullptr) return;
  loader->LoadLocalSprite(
      folder, file,
      [target = img](engine::AssetPtr sprite) {
        // The callback holds the weak reference, not the page, so a picture arriving after its
        // image is gone is dropped.
        engine::Image* image = target.Get();
        if (image == nullptr || !sprite || sprite->IsPlaceholder()) return;
        image->SetSprite(sprite);
        image->Owner().SetActive(true);
      },
      false);
}

}  // namespace dobon::ui
