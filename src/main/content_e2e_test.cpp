// What the reference game server's content looks like in the app, built through its own
// start-up: pictures fetched from addresses are drawn and let go with their screen, a news
// link tapped in the text opens the browser, a ten-draw's obtained cards lie side by side,
// each opening its details when tapped, and card faces and member portraits come from the
// server's bundles, friends' faces too.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/game_data.h"
#include "cards/card_detail_popup.h"
#include "cards/card_get.h"
#include "cards/collection.h"
#include "cards/gacha_select.h"
#include "engine/builtin_resources.h"
#include "engine/loaded_sprites.h"
#include "engine/raw_image.h"
#include "engine/rect_transform.h"
#include "engine/template_registry.h"
#include "home/news_link_text.h"
#include "home/news_notice.h"
#include "render/frame_drawer.h"
#include "social/friend_list.h"
#include "social/friend_menu.h"
#include "testing/app/new_player.h"
#include "testing/app/test_app.h"
#include "testing/game_server/game_server.h"
#include "testing/test_game_server.h"
#include "ui/common_card.h"
#include "ui/indicator.h"
#include "ui/menu_popup.h"
#include "ui/text_lines.h"

namespace dobon {
namespace {

using testing::TestApp;

template <class T>
T* Shown(TestApp& app) {
  engine::GameObject* canvas = app.Find("Canvas");
  T* screen = canvas ? canvas->GetComponentInChildren<T>() : nullptr;
  return screen && screen->Owner().ActiveInHierarchy() ? screen : nullptr;
}

// The pictures a frame draws, by name: what a window would show.
class PictureLog : public render::Painter {
 public:
  engine::Vec2 Size() const override { return {640.0f, 1136.0f}; }
  void SetClip(const std::optional<engine::Rect>&) override {}
  void FillQuad(const render::Quad&, engine::Color) override {}
  void OutlineRect(engine::Rect, engine::Color, float) override {}
  void DrawPicture(const engine::AssetPtr& sprite, const render::Quad&, engine::Rect,
                   engine::Color) override {
    drawn.push_back(sprite);
  }
  void DrawText(std::string_view, engine::Rect, const render::TextStyle&) override {}
  bool Drew(const engine::AssetPtr& picture) const {
    for (const auto& each : drawn) {
      if (each == picture) return true;
    }
    return false;
  }
  std::vector<engine::AssetPtr> drawn;
};

bool Drawn(TestApp& app, const engine::AssetPtr& picture) {
  PictureLog log;
  render::DrawFrame(app.engine(), log, {});
  return log.Drew(picture);
}

// Taps the centre of the object once nothing (the busy indicator) covers it. The finger goes
// where the object is, not to the first object of its path: rows of a list share their paths.
bool NothingCovers() {
  const ui::Indicator* indicator = ui::Indicator::Instance();
  const engine::Image* mask = indicator ? indicator->mask.Get() : nullptr;
  return !(mask && mask->Owner().ActiveInHierarchy());
}

bool TapWhenFree(TestApp& app, const engine::GameObject& object) {
  const bool free = app.RunUntil([&] { return NothingCovers() && object.ActiveInHierarchy(); });
  const auto* rect = object.GetComponent<engine::RectTransform>();
  if (!free || rect == nullptr) return false;
  const engine::Rect at = rect->ScreenRect();
  app.finger().Tap({at.x + at.width / 2.0f, at.y + at.height / 2.0f});
  app.StepFrames(1);
  return true;
}

class ContentAgainstServer : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::TemplateRegistry::ClearUnknownAsked();
    testing::StartNewPlayerAtHome(app, server);
  }
  void TearDown() override {
    EXPECT_EQ(engine::TemplateRegistry::UnknownAsked(), std::vector<std::string>{});
  }

  testing::TestGameServer server;
  TestApp app;
};

TEST_F(ContentAgainstServer, ANewsPictureIsDrawnWhileItsPopupIsOpenAndALinkTapOpensTheBrowser) {
  ASSERT_TRUE(app.Tap("Canvas/TitleScene/Home/btnNotice"));
  ASSERT_TRUE(app.RunUntil([&] { return Shown<home::Notice>(app) != nullptr; }));
  home::Notice* news = Shown<home::Notice>(app);
  // The first entry names one of the server's pictures; it comes and is drawn on its row.
  ASSERT_TRUE(app.RunUntil([&] { return !news->noticeItemList.empty(); }));
  home::NoticeItem* row = news->noticeItemList.front().Get();
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(row->entry.imageUrl.ends_with("/pictures/news_2.png")) << row->entry.imageUrl;
  ASSERT_TRUE(app.RunUntil([&] {
    const engine::RawImage* banner = row->banner.Get();
    return banner && banner->HeldPicture() && banner->Owner().ActiveInHierarchy();
  }));
  std::weak_ptr<const engine::Asset> picture = row->banner.Get()->HeldPicture();
  EXPECT_EQ(picture.lock()->Picture()->width, 560);
  EXPECT_EQ(engine::LoadedSprites::Find(row->entry.imageUrl), picture.lock());
  EXPECT_TRUE(Drawn(app, picture.lock()));

  // Its detail shows the same picture, and a tap on the address in its text opens it.
  ASSERT_TRUE(TapWhenFree(app, row->Owner()));
  ASSERT_TRUE(app.RunUntil([&] { return Shown<home::NoticeItemSub>(app) != nullptr; }));
  home::NoticeItemSub* detail = Shown<home::NoticeItemSub>(app);
  EXPECT_EQ(detail->banner.Get()->HeldPicture(), picture.lock());
  home::NewsLinkText* body = detail->text_body.Get();
  ASSERT_EQ(body->Links().size(), 1u);
  EXPECT_EQ(body->Links()[0], "https://" + server.Host() + "/text/np_kiyaku.txt");
  // The finger goes to the line the address is set on, a little in from the left, once the
  // detail's column has taken its body's height (a frame after the body measured itself).
  app.StepFrames(2);
  ASSERT_TRUE(app.RunUntil(NothingCovers));
  const engine::Text& text = *body->text.Get();
  const engine::Rect box = engine::RectTransform::Of(body->Owner())->ScreenRect();
  const std::string plain = detail->entry.body;
  const int line = ui::EstimatedLineOf(plain, plain.find("https://"),
                                       engine::RectTransform::Of(body->Owner())->GetRect().width,
                                       static_cast<float>(text.FontSize()));
  const float size = static_cast<float>(text.FontSize()) * ui::kLineSpacing;
  app.finger().Tap({box.x + 20.0f, box.y + box.height - size * (static_cast<float>(line) + 0.5f)});
  app.StepFrames(1);
  EXPECT_EQ(app.platform.browser->opened, body->Links());

  // Closed, the popups let the picture go.
  ASSERT_TRUE(app.TapIn(*app.Find("Canvas/MenuPopup/NoticeSub"), "btnClose"));
  ASSERT_TRUE(app.RunUntil([&] { return Shown<home::NoticeItemSub>(app) == nullptr; }));
  ASSERT_TRUE(TapWhenFree(app, *app.Find("Canvas/MenuPopup/Notice/btnClose")));
  ASSERT_TRUE(app.RunUntil([&] { return Shown<home::Notice>(app) == nullptr; }));
  app.StepFrames(2);
  EXPECT_TRUE(picture.expired());
  EXPECT_EQ(engine::LoadedSprites::Find("https://" + server.Host() + "/pictures/news_2.png"),
            nullptr);
}

TEST_F(ContentAgainstServer, ATenDrawLaysItsCardsOutAndEachOpensItsDetails) {
  ASSERT_TRUE(TapWhenFree(app, *app.Find("Canvas/TitleScene/Common_footer/btnGacha")));
  cards::GachaItem* row = nullptr;
  ASSERT_TRUE(app.RunUntil([&] {
    cards::GachaSelect* page = Shown<cards::GachaSelect>(app);
    row = page && !page->gachaItemList.empty() ? page->gachaItemList.front().Get() : nullptr;
    return row && row->imgBanner.Get()->HeldPicture();
  }));
  // The row's banner came from the server and is drawn.
  EXPECT_TRUE(Drawn(app, row->imgBanner.Get()->HeldPicture()));

  ASSERT_TRUE(TapWhenFree(app, row->multi.btn.Get()->Owner()));
  ASSERT_TRUE(app.RunUntil([&] { return app.Find("Canvas/MenuPopup/GachaConfirm") != nullptr; }));
  ASSERT_TRUE(TapWhenFree(app, *app.Find("Canvas/MenuPopup/GachaConfirm/obj_confirm/btnOK")));
  ASSERT_TRUE(app.RunUntilScene("gacha", 20.0));
  ASSERT_TRUE(TapWhenFree(app, *app.Find("Canvas/Gacha/btn_all")));
  cards::CardGet* got = nullptr;
  ASSERT_TRUE(app.RunUntil(
      [&] {
        got = Shown<cards::CardGet>(app);
        const engine::Button* close = got ? got->btn_close.Get() : nullptr;
        return close && close->Owner().ActiveInHierarchy();
      },
      30.0));
  ASSERT_EQ(got->cards.size(), 10u);

  // Side by side, no card over another, and every face from the server's card bundles.
  std::vector<engine::Rect> places;
  for (const auto& weak : got->cards) {
    const cards::CardGetItem* card = weak.Get();
    ASSERT_NE(card, nullptr);
    const engine::Rect place = engine::RectTransform::Of(card->Owner())->ScreenRect();
    for (const engine::Rect& other : places) {
      const bool apart = place.x >= other.x + other.width || other.x >= place.x + place.width ||
                         place.y >= other.y + other.height || other.y >= place.y + place.height;
      EXPECT_TRUE(apart) << "cards overlap at " << place.x << "," << place.y;
    }
    places.push_back(place);
    ASSERT_TRUE(app.RunUntil([&] { return card->common_card.Get()->IsCardActive(); }));
  }

  // A tap on each card opens its details; closed, the popup is there for the next one.
  for (const auto& weak : got->cards) {
    cards::CardGetItem* card = weak.Get();
    ASSERT_TRUE(TapWhenFree(app, card->common_card.Get()->imgCard.Get()->Owner()));
    ASSERT_TRUE(app.RunUntil([&] { return Shown<cards::CardInformation>(app) != nullptr; }));
    EXPECT_EQ(Shown<cards::CardInformation>(app)->userCard->cardId, card->info->cardId);
    ASSERT_TRUE(TapWhenFree(app, *Shown<cards::CardInformation>(app)->tfBtnClose.Get()));
    ASSERT_TRUE(app.RunUntil([&] { return Shown<cards::CardInformation>(app) == nullptr; }));
  }
}

// The picture an image shows, when it is one of the content's and not one of the app's own.
engine::AssetPtr ContentPicture(const engine::Image& image) {
  engine::AssetPtr picture = engine::LoadedSprites::Find(image.Sprite());
  if (!picture || picture == engine::BuiltinResources::FindSprite(image.Sprite())) return nullptr;
  return picture;
}

TEST_F(ContentAgainstServer, TheHomeCardAndTheCollectionsMemberPortraitsAreDrawnFromBundles) {
  engine::GameObject* homeCard = app.Find("Canvas/TitleScene/Home/Card/imgCard");
  ASSERT_NE(homeCard, nullptr);
  const auto* face = homeCard->GetComponent<engine::Image>();
  ASSERT_TRUE(app.RunUntil([&] { return homeCard->ActiveInHierarchy() && ContentPicture(*face); }));
  EXPECT_TRUE(Drawn(app, ContentPicture(*face)));

  ASSERT_TRUE(TapWhenFree(app, *app.Find("Canvas/TitleScene/Common_footer/btnCollection")));
  std::vector<const cards::CollectionItem*> tiles;
  ASSERT_TRUE(app.RunUntil([&] {
    const cards::Collection* page = cards::Collection::Instance();
    tiles.clear();
    for (const auto& item : page ? page->collectionItems : decltype(page->collectionItems){})
      if (const auto* tile = dynamic_cast<const cards::CollectionItem*>(item.Get()))
        if (tile->mstIdol) tiles.push_back(tile);
    return !tiles.empty();
  }));
  for (const cards::CollectionItem* tile : tiles) {
    const engine::Image& portrait = *tile->imgMember.Get();
    ASSERT_TRUE(app.RunUntil([&] { return ContentPicture(portrait) != nullptr; }))
        << tile->memberPicture;
    EXPECT_EQ(portrait.Sprite(), tile->memberPicture);
    EXPECT_TRUE(Drawn(app, ContentPicture(portrait))) << tile->memberPicture;
  }
}

TEST_F(ContentAgainstServer, AFriendRowShowsTheFriendsFaceFromTheIconBundle) {
  const std::int64_t userId = app::GameData::Instance().userId;
  server->WithStore([&](game_server::Store& store) {
    const std::string device = store.CreateDevice("face-friend", "2026/12/01 12:00:00");
    const std::int64_t friendId =
        store.CreateUser(device, "Friend", "face", server->catalogue(), "2026/12/01 12:00:00");
    store.MakeFriends(userId, friendId);
    return 0;
  });
  ASSERT_TRUE(TapWhenFree(app, *app.Find("Canvas/TitleScene/Home/btnFriend")));
  ASSERT_TRUE(app.RunUntil([&] { return Shown<social::FriendMenu>(app) != nullptr; }));
  ASSERT_TRUE(
      TapWhenFree(app, *Shown<social::FriendMenu>(app)->Owner().FindDescendant("btnFriendList")));
  social::FriendListItem* row = nullptr;
  ASSERT_TRUE(app.RunUntil([&] {
    const social::FriendList* list = Shown<social::FriendList>(app);
    row = list && !list->friendListItems.empty() ? list->friendListItems[0].Get() : nullptr;
    return row != nullptr;
  }));
  const engine::Image& face = *row->imgIcon.Get();
  ASSERT_TRUE(app.RunUntil([&] { return face.Owner().ActiveInHierarchy(); }));
  app.StepFrames(2);
  // The row keeps the bundle's picture for as long as it shows it.
  ASSERT_NE(ContentPicture(face), nullptr) << face.Sprite();
  EXPECT_EQ(face.Sprite(), "icon_00000001");
  EXPECT_TRUE(Drawn(app, ContentPicture(face)));
}

}  // namespace
}  // namespace dobon
