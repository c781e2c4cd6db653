#include "items/profile.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <memory>
#include <string>
#include <vector>

#include "app/game_data.h"
#include "app/master_data.h"
#include "app/user_data.h"
#include "app/user_info.h"
#include "items/profile_screens.h"
#include "items/title_choice_screens.h"
#include "ui/popup_test_fixture.h"

namespace dobon::items {
namespace {

TEST(ProfileText, MemberRankingAndGoodsComparison) {
  EXPECT_EQ(Profile::RankingText(0), "ー");
  EXPECT_EQ(Profile::RankingText(-2), "ー");
  EXPECT_EQ(Profile::RankingText(3), "3位");
  struct Case {
    std::vector<std::int32_t> a, b;
    bool same;
  };
  const Case cases[] = {
      {{1, 3, 4}, {4, 1, 3}, true},
      {{1, 3, 4}, {1, 3, 0}, false},
      {{1, 3}, {1, 3, 0}, false},
      {{}, {}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(Profile::SameGoods(c.a, c.b), c.same);
}

class ProfileTest : public ui::PopupTest {
 protected:
  ProfileTest() {
    RegisterTitleScreens();
    RegisterProfileScreens();
    app::GameData& data = app::GameData::Instance();
    data.enableDownloadBundle = false;
    data._userData = std::make_shared<app::userData>();
    data._userData->playerName = "Aki";
    data._userData->coin = 120;
    data._userData->memberId = 9;
    data._userInfo = std::make_shared<app::userInfo>();
    auto members = std::make_shared<app::mstIdolMemberList>();
    members->ParseJSON(boost::json::parse(R"([{"memberId":1,"isGraduate":true}])"));
    app::MasterData::Instance().mstIdolMemberList = members;
  }
  ~ProfileTest() override {
    app::GameData::Instance()._userData = nullptr;
    app::GameData::Instance()._userInfo = nullptr;
    app::MasterData::Instance().mstIdolMemberList = nullptr;
  }
  Profile* Open() {
    host->ShowProfile();
    engine.Step(kFrame);
    return canvas_object->GetComponentInChildren<Profile>();
  }
};

TEST_F(ProfileTest, AFavouriteMemberMissingFromTheTableLeavesAnEmptyPanel) {
  Profile* profile = Open();
  ASSERT_NE(profile, nullptr);
  EXPECT_TRUE(profile->isGraduate);  // no voice for a member the tables do not know
  ASSERT_NE(profile->commonMemberInfo.Get(), nullptr);
  EXPECT_EQ(profile->commonMemberInfo.Get()->idol, nullptr);
  EXPECT_EQ(profile->txtPlayerName.Get()->GetText(), "Aki");
  EXPECT_EQ(profile->txtCoin.Get()->GetText(), "120");
  profile->OnTapMember();  // nothing to play, nothing breaks
}

TEST_F(ProfileTest, FollowsTheUserStateWhileOpen) {
  Profile* profile = Open();
  ASSERT_NE(profile, nullptr);
  EXPECT_FALSE(profile->goNodeSyougou.Get()->ActiveSelf());
  app::GameData::Instance()._userData->playerName = "Beni";
  app::GameData::Instance()._userData->iconId = 4;
  engine.Step(kFrame);
  EXPECT_EQ(profile->txtPlayerName.Get()->GetText(), "Beni");
  EXPECT_EQ(profile->iconId, 4);
}

}  // namespace
}  // namespace dobon::items
