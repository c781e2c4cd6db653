/*
 * Drives the card widgets and the member panel in a small engine and checks pictures, texts,
 * callbacks and late answers. A test first publishes bundles or registers built-in sprites, then
 * sets data on a widget and steps frames, because bundle pictures arrive some frames after the
 * request. The card fixture prepares the loader objects and one load counter; the member fixture
 * extends it with a wired panel and a member record. Built-in sprites and the download switch
 * outlive a test, so they are reset around each one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/game_data.h"
#include "content/bundle_manager.h"
#include "content/bundle_test_fixture.h"
#include "content/image_loder.h"
#include "engine/builtin_resources.h"
#include "engine/engine.h"
#include "testing/bundle_fixture.h"
#include "ui/common_card.h"
#include "ui/common_member_info.h"
#include "ui/sprite_card.h"

namespace dobon::ui {
namespace {

using engine::AssetType;
using engine::BuiltinResources;
using CARDSIZE = Common_Card_Base::CARDSIZE;

std::shared_ptr<app::mstIdolCard> CardRecord(std::int32_t id) {
  auto card = std::make_shared<app::mstIdolCard>();
  card->cardId = id;
  return card;
}

class CardWidgetTest : public content::BundleTestFixture {
 protected:
  CardWidgetTest() {
    // Sprites registered by an earlier test would otherwise be found here, and a picture expected
    // to be missing could appear.
    BuiltinResources::Clear();
    app::GameData::Instance().enableDownloadBundle = true;
    engine::GameObject* loaders = engine.CreateObject("Loaders");
    loaders->AddComponent<content::BundleManager>();
    // Widgets reach the loader through ImageLoder::Instance(); with none there, a card load
    // answers at once with a null sprite and shows no picture.
    loaders->AddComponent<content::ImageLoder>();
  }
  ~CardWidgetTest() override {
    BuiltinResources::Clear();
    app::GameData::Instance().enableDownloadBundle = true;
  }

  // A bundle of one sprite named as the bundle, answered after `frames`.
  void PublishSprite(const std::string& name, int frames = 1) {
    Publish(name, testing::MakeBundle({{name, "sprite", testing::TinyPng(), ""}}), frames);
  }
  // ASSERT_TRUE returns only from the function it stands in, which has to be void; after a failed
  // registration the calling test still runs on.
  static void Register(const std::string& path) {
    ASSERT_TRUE(BuiltinResources::Register(path, AssetType::kSprite, testing::TinyPng()));
  }

  Common_Card* MakeCard(CARDSIZE size = CARDSIZE::card_middle) {
    engine::GameObject* root = engine.CreateObject("Card");
    auto* card = root->AddComponent<Common_Card>();
    card->cardSize = size;
    // The image gets a child object of its own, since hiding the picture deactivates the image's
    // owner and must not switch off the card.
    card->imgCard = engine.CreateObject("Picture", root)->AddComponent<engine::Image>();
    return card;
  }
  // Gives the shown sprite's name, or a marker when hidden. IsCardActive() is also false without
  // an image, so the pointer is used only when there is one.
  static std::string Picture(const Common_Card& card) {
    return card.IsCardActive() ? card.imgCard.Get()->Sprite() : "<hidden>";
  }

  int loads = 0;
  Common_Card_Base::OnLoadImageDelegate Counting() {
    return [this] { ++loads; };
  }
};

TEST_F(CardWidgetTest, BundlePicturesByCardIdAndSizeShowOnArrival) {
  struct Case {
    CARDSIZE size;
    std::string name;
  };
  // Size 7 lies outside the three formats, so CardImageName falls back to entry 1 and the fourth
  // card asks for 100101_m like the second.
  const std::vector<Case> cases = {{CARDSIZE::card_small, "100101_s"},
                                   {CARDSIZE::card_middle, "100101_m"},
                                   {CARDSIZE::card_large, "100101_l"},
                                   {static_cast<CARDSIZE>(7), "100101_m"}};
  for (const Case& c : cases) PublishSprite(c.name);
  std::vector<Common_Card*> cards;
  for (const Case& c : cases) {
    cards.push_back(MakeCard(c.size));
    cards.back()->SetCardData(CardRecord(100101), nullptr, Counting(), nullptr);
    EXPECT_EQ(Picture(*cards.back()), "<hidden>") << "hidden until the sprite arrives";
  }
  StepFrames(10);
  for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(Picture(*cards[i]), cases[i].name);
  // Two cards share 100101_m, yet each runs its own load, so four cards make four reports.
  EXPECT_EQ(loads, 4);
  EXPECT_TRUE(content::ImageLoder::Instance()->cacheList().empty()) << "card pictures uncached";
}

// With downloads off the card id plays no part in the picture: the id 000000000 goes through the
// same size formats, giving 000000000_s and 000000000_l. Placeholders are answered within the
// call, so they are checked before any frame is stepped.
TEST_F(CardWidgetTest, DeclinedDownloadsShowThePlaceholderOfEachSize) {
  Register("defalut/000000000_s");
  Register("defalut/000000000_l");
  app::GameData::Instance().enableDownloadBundle = false;
  Common_Card* small = MakeCard(CARDSIZE::card_small);
  Common_Card* large = MakeCard(CARDSIZE::card_large);
  small->SetCardData(CardRecord(100101), nullptr, Counting(), nullptr);
  large->SetCardData(CardRecord(100101), nullptr, Counting(), nullptr);
  EXPECT_EQ(Picture(*small), "000000000_s");
  EXPECT_EQ(Picture(*large), "000000000_l");
  EXPECT_EQ(loads, 2);
  small->LoadDefaultImage();
  EXPECT_EQ(loads, 3) << "once per load";
  // Three placeholder loads but two names: the repeated small one adds no entry.
  EXPECT_EQ(content::ImageLoder::Instance()->cacheList().size(), 2u);

  // The sprite widget makes the same choice.
  engine::GameObject* root = engine.CreateObject("SpriteCard");
  auto* sprite = root->AddComponent<Sprite_Card>();
  sprite->imgCard = root->AddComponent<engine::SpriteRenderer>();
  sprite->cardSize = CARDSIZE::card_large;
  sprite->SetCardData(CardRecord(100101), nullptr, Counting(), nullptr);
  EXPECT_EQ(sprite->imgCard.Get()->Sprite(), "000000000_l");
  EXPECT_EQ(loads, 4);
  StepFrames(3);
  EXPECT_TRUE(backend_->sent().empty());
}

// SetCardData stores the callbacks before it returns on a null record, so a tap still works and
// hands on the null pointer.
TEST_F(CardWidgetTest, NoRecordLoadsNothingButKeepsTheCallbacks) {
  Common_Card* card = MakeCard();
  std::vector<std::shared_ptr<app::mstIdolCard>> taps;
  card->SetCardData(
      nullptr, [&](auto mst) { taps.push_back(mst); }, Counting(), nullptr);
  StepFrames(3);
  EXPECT_EQ(loads, 0);
  EXPECT_TRUE(backend_->sent().empty());
  card->OnCardTap();
  card->OnCardLongTap();  // no long-tap callback: nothing
  EXPECT_EQ(taps.size(), 1u);
  EXPECT_EQ(taps[0], nullptr);

  auto record = CardRecord(5);
  std::vector<std::int32_t> longTaps;
  // All three callbacks are replaced: the tap callback is now null, so taps keeps its one entry,
  // and the long tap gets record 5.
  card->SetCardData(record, nullptr, nullptr, [&](auto mst) { longTaps.push_back(mst->cardId); });
  card->OnCardTap();
  card->OnCardLongTap();
  EXPECT_EQ(taps.size(), 1u);
  EXPECT_EQ(longTaps, std::vector<std::int32_t>{5});
}

// A null sprite skips the drawing step but still calls onLoad, so the counter goes 1, 2, 3 over
// one hit and two misses.
TEST_F(CardWidgetTest, MissingPicturesStillReportTheEndOfLoading) {
  PublishSprite("100101_m");
  Common_Card* card = MakeCard();
  card->SetCardData(CardRecord(100101), nullptr, Counting(), nullptr);
  StepFrames(5);
  ASSERT_EQ(Picture(*card), "100101_m");

  // A form without a picture leaves the shown one as it is.
  card->ChangeCardImage(100102, CardRecord(100102));
  StepFrames(5);
  EXPECT_EQ(Picture(*card), "100101_m");
  // The record is swapped before the load starts, so a tap would report 100102 while 100101_m is
  // still on view.
  EXPECT_EQ(card->mst()->cardId, 100102);
  EXPECT_EQ(loads, 2);

  // A card without a picture stays hidden.
  card->SetCardData(CardRecord(999999), nullptr, Counting(), nullptr);
  StepFrames(5);
  // SetCardData hides the picture before asking, unlike ChangeCardImage, so a miss leaves nothing
  // on view.
  EXPECT_EQ(Picture(*card), "<hidden>");
  EXPECT_EQ(loads, 3);
}

// The frame counts force the order: the second request answers after 1 frame, the first after 6.
// By then the reused card's load number has gone from 1 to 2, so the answer numbered 1 is dropped,
// while the destroyed card is caught by its weak reference. Of three loads, only the one for
// 100201 reports.
TEST_F(CardWidgetTest, LateAnswersReachNeitherAGoneWidgetNorAReplacedCard) {
  PublishSprite("100101_m", 6);
  PublishSprite("100201_m", 1);
  Common_Card* reused = MakeCard();
  reused->SetCardData(CardRecord(100101), nullptr, Counting(), nullptr);
  reused->SetCardData(CardRecord(100201), nullptr, Counting(), nullptr);
  Common_Card* gone = MakeCard();
  gone->SetCardData(CardRecord(100101), nullptr, Counting(), nullptr);
  engine.Step(kFrame);
  engine::Destroy(&gone->Owner());
  StepFrames(12);
  EXPECT_EQ(Picture(*reused), "100201_m") << "the older card's picture came last";
  EXPECT_EQ(loads, 1);
}

class MemberInfoTest : public CardWidgetTest {
 protected:
  MemberInfoTest() {
    engine::GameObject* root = engine.CreateObject("Member");
    panel = root->AddComponent<Common_MemberInfo>();
    auto image = [&](const std::string& name, engine::GameObject* parent) {
      return engine.CreateObject(name, parent)->AddComponent<engine::Image>();
    };
    auto text = [&](const std::string& name) {
      return engine.CreateObject(name, root)->AddComponent<engine::Text>();
    };
    panel->imgMemberPhot = image("Photo", root);
    // Teams are numbered from 1 but icons are indexed from 0, so team 3 is entry 2;
    // TeamIconsShown() adds the one back.
    for (int team = 1; team <= 5; ++team) {
      panel->imgTeamIcons.emplace_back(image("Team" + std::to_string(team), root));
    }
    panel->txtCharaName = text("Name");
    panel->txtSchool = text("School");
    panel->txtCastName = text("Cast");
    panel->intimacyReward.voice =
        engine.CreateObject("Voice", root)->AddComponent<engine::Button>();
    panel->intimacyReward.reward =
        engine.CreateObject("Reward", root)->AddComponent<engine::Button>();
    engine::GameObject* group = engine.CreateObject("Intimacy", root);
    panel->intimacy.goIntimacyParent = group;
    panel->intimacy.imgLevel = engine.CreateObject("Level", group)->AddComponent<ImageNumber>();
    panel->intimacy.imgLevelShadow =
        engine.CreateObject("Shadow", group)->AddComponent<ImageNumber>();
    panel->intimacy.imgExpBar = image("Bar", group);
    panel->intimacy.txtExp = engine.CreateObject("Exp", group)->AddComponent<engine::Text>();

    member->memberId = 12;
    member->memberName = "name";
    member->nickname = "cast";
    member->teamType = 3;
    member->teamTypeName = "school";
    member->grade = "2年";
  }

  static bool Shown(const engine::Component* c) { return c->Owner().ActiveSelf(); }
  std::vector<int> TeamIconsShown() const {
    std::vector<int> shown;
    for (std::size_t i = 0; i < panel->imgTeamIcons.size(); ++i) {
      if (Shown(panel->imgTeamIcons[i].Get())) shown.push_back(static_cast<int>(i) + 1);
    }
    return shown;
  }

  Common_MemberInfo* panel = nullptr;
  std::shared_ptr<app::mstIdolMember> member = std::make_shared<app::mstIdolMember>();
};

// The expected values trace back to the records: member 12 gives the asset prof_member12, 30 of
// 120 fills the bar to 0.25, and 120 - 30 leaves the 90 in the text.
TEST_F(MemberInfoTest, ShowsTheMemberWithIntimacyAndLoadsThePhotoCached) {
  // The bundle "profMember" is asked for lower-cased.
  Publish("profmember", testing::MakeBundle({{"prof_member12", "sprite", testing::TinyPng(), ""}}));
  auto record = std::make_shared<app::Intimacy>();
  record->level = 7;
  record->exp = 30;
  record->maxExp = 120;
  panel->SetMemberInfoData(
      member, record, [] {}, nullptr);
  EXPECT_FALSE(Shown(panel->imgMemberPhot.Get()));
  EXPECT_EQ(TeamIconsShown(), std::vector<int>{3});
  EXPECT_EQ(panel->txtCharaName.Get()->GetText(), "name");
  EXPECT_EQ(panel->txtSchool.Get()->GetText(), "school2年");
  EXPECT_EQ(panel->txtCastName.Get()->GetText(), "(cast)");
  EXPECT_EQ(panel->intimacy.imgLevel.Get()->value(), 7);
  EXPECT_EQ(panel->intimacy.imgLevelShadow.Get()->value(), 7);
  EXPECT_FLOAT_EQ(panel->intimacy.imgExpBar.Get()->FillAmount(), 0.25f);
  EXPECT_EQ(panel->intimacy.txtExp.Get()->GetText(), "90 Exp");
  EXPECT_TRUE(Shown(panel->intimacyReward.voice.Get()));
  EXPECT_TRUE(Shown(panel->intimacyReward.reward.Get()));
  EXPECT_TRUE(panel->intimacy.goIntimacyParent.Get()->ActiveSelf());
  StepFrames(5);
  EXPECT_TRUE(Shown(panel->imgMemberPhot.Get()));
  EXPECT_EQ(panel->imgMemberPhot.Get()->Sprite(), "prof_member12");
  EXPECT_EQ(content::ImageLoder::Instance()->cacheList().size(), 1u);
}

// A null record is shown as level 1 with an empty bar. Both callbacks are given, so the hidden
// reward button comes from the missing record.
TEST_F(MemberInfoTest, WithoutARecordShowsLevelOneAndHidesTheRewardParts) {
  panel->SetMemberInfoData(
      member, std::shared_ptr<app::Intimacy>{}, [] {}, [] {});
  EXPECT_EQ(panel->intimacy.imgLevel.Get()->value(), 1);
  EXPECT_FLOAT_EQ(panel->intimacy.imgExpBar.Get()->FillAmount(), 0.0f);
  EXPECT_EQ(panel->intimacy.txtExp.Get()->GetText(), "1 Exp");
  EXPECT_TRUE(Shown(panel->intimacyReward.voice.Get()));
  EXPECT_FALSE(Shown(panel->intimacyReward.reward.Get()));
  EXPECT_FALSE(panel->intimacy.goIntimacyParent.Get()->ActiveSelf());
  StepFrames(3);
  EXPECT_FALSE(Shown(panel->imgMemberPhot.Get())) << "a photo that cannot be had stays hidden";

  // Neither callback: no buttons. A record without a span shows an empty bar.
  auto record = std::make_shared<app::Intimacy>();
  record->level = 30;
  record->exp = 0;
  // With a span of 0 a plain floating-point division would be 0 / 0, which is not a number and
  // would fail the comparison with 0.0f.
  record->maxExp = 0;
  panel->SetMemberInfoData(member, record, nullptr, nullptr);
  EXPECT_FALSE(Shown(panel->intimacyReward.voice.Get()));
  EXPECT_FALSE(Shown(panel->intimacyReward.reward.Get()));
  EXPECT_FLOAT_EQ(panel->intimacy.imgExpBar.Get()->FillAmount(), 0.0f);
}

TEST_F(MemberInfoTest, TeamNumbersOutsideTheIconsShowNoIcon) {
  for (std::int32_t team : {0, -1, 6, 1 << 30}) {
    member->teamType = team;
    panel->SetMemberInfoData(member, std::shared_ptr<app::Intimacy>{}, nullptr, nullptr);
    EXPECT_TRUE(TeamIconsShown().empty()) << team;
  }
  // Team 5 is the last one with an icon, so the upper bound is tested from both sides.
  member->teamType = 5;
  panel->SetMemberInfoData(member, std::shared_ptr<app::Intimacy>{}, nullptr, nullptr);
  EXPECT_EQ(TeamIconsShown(), std::vector<int>{5});
}

// The bundle answers after 4 frames, so the first call's photo request is still open when the
// second call sets a ready sprite. Ten frames then let the old answer come in, and the given photo
// must survive it.
TEST_F(MemberInfoTest, AGivenPhotoShowsAtOnceAndALatePhotoOfAnotherMemberIsDropped) {
  Publish("profmember", testing::MakeBundle({{"prof_member12", "sprite", testing::TinyPng(), ""}}),
          4);
  panel->SetMemberInfoData(member, std::shared_ptr<app::Intimacy>{}, nullptr, nullptr);
  Register("menu/photo");
  engine::AssetPtr photo;
  content::ImageLoder::Instance()->LoadLocalSprite(
      "menu", "photo", [&](engine::AssetPtr s) { photo = s; }, false);
  ASSERT_NE(photo, nullptr);
  panel->SetMemberInfoData(member, photo, true, nullptr, nullptr);
  EXPECT_TRUE(Shown(panel->imgMemberPhot.Get()));
  EXPECT_TRUE(Shown(panel->intimacyReward.voice.Get()));
  EXPECT_FALSE(Shown(panel->intimacyReward.reward.Get()));
  EXPECT_FALSE(panel->intimacy.goIntimacyParent.Get()->ActiveSelf());
  EXPECT_EQ(TeamIconsShown(), std::vector<int>{3});
  StepFrames(10);
  EXPECT_EQ(panel->imgMemberPhot.Get()->Sprite(), "photo");

  // A panel destroyed while its photo is on the way.
  panel->SetMemberInfoData(member, std::shared_ptr<app::Intimacy>{}, nullptr, nullptr);
  engine::Destroy(&panel->Owner());
  // Nothing is compared here: the frames only have to pass with the panel gone.
  StepFrames(10);
}

}  // namespace
}  // namespace dobon::ui
