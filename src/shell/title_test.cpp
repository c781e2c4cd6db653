#include "shell/title.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/game_data.h"
#include "app/master_data.h"
#include "app/user_data.h"
#include "content/asset_bundle_hash_data.h"
#include "content/asset_bundle_manager.h"
#include "content/asset_bundle_utility.h"
#include "content/audio_manager.h"
#include "engine/audio_clip.h"
#include "engine/data_folder.h"
#include "engine/template_registry.h"
#include "engine/text.h"
#include "shell/shell_test_fixture.h"
#include "shell/title_screens.h"
#include "ui/dialog_ban.h"
#include "ui/dialog_down_load_comf.h"
#include "ui/dialog_net_error.h"
#include "ui/dialog_ok.h"
#include "ui/dialog_ok_cancel.h"
#include "ui/popup_openers.h"

namespace dobon::shell {
namespace {

namespace fs = std::filesystem;

constexpr const char* kContentServer = "https://cdn.test/assets/";
constexpr const char* kOk = R"({"resultType":0,"resultCode":0})";

// Stand-ins for the screens of the parts above the shell: each keeps what it was shown with,
// and the test answers for the player.
class FakeTerms : public ui::AbstractPopup {
 public:
  void Show(bool consentMode, ui::OnOkCancelDelegate callback) {
    consent = consentMode;
    done = std::move(callback);
  }
  void Answer(bool agreed) {
    // The callback moves to a local first, so calling it after Close() does not depend on this
    // popup still existing.
    ui::OnOkCancelDelegate callback = std::move(done);
    // Cleared before the callback runs, because the callback carries the chain on at once and
    // would otherwise still read the old value. A refusal leaves the flag as it was.
    if (agreed) app::GameData::Instance().needDispKiyaku = false;
    Close();
    callback(agreed);
  }
  bool consent = false;
  ui::OnOkCancelDelegate done;
};

class FakeNameInput : public ui::AbstractPopup {
 public:
  void Show(const std::string& name, TitleScreens::OnNameDelegate callback) {
    shownWith = name;
    done = std::move(callback);
  }
  // Closes before it reports, since the callback may open the next popup and this one should be
  // gone by then.
  void Enter(const std::string& name) {
    TitleScreens::OnNameDelegate callback = std::move(done);
    Close();
    callback(name);
  }
  // Differs from the empty name a new player's input is shown with, so a popup that was never
  // shown cannot pass for one that was.
  std::string shownWith = "<not shown>";
  TitleScreens::OnNameDelegate done;
};

class FakeOshimen : public ui::AbstractPopup {
 public:
  void Show(TitleScreens::OnMemberDelegate callback) { done = std::move(callback); }
  void Choose(std::int32_t memberId) {
    TitleScreens::OnMemberDelegate callback = std::move(done);
    Close();
    callback(memberId);
  }
  TitleScreens::OnMemberDelegate done;
};

class FakePrologue : public ui::AbstractPopup {
 public:
  // The first argument is dropped; only the moment the player finishes matters to the chain.
  void Show(bool, ui::OnOkDelegate callback) { done = std::move(callback); }
  void Finish() {
    ui::OnOkDelegate callback = std::move(done);
    Close();
    callback();
  }
  ui::OnOkDelegate done;
};

template <class T>
bool Plain(engine::GameObject& root) {
  root.AddComponent<T>();
  return true;
}

// Text of the version file as the content server would hand it out. An empty list is still a valid
// file and lets the chain pass the bundle step without asking the player anything.
std::string VersionList(const std::vector<content::AssetBundleHashData>& entries) {
  content::AssetBundleHashDataList list;
  list.time = "20261229";
  list.assetBundleHashDatas = entries;
  return list.ToJSONText();
}

class TitleTest : public ShellTest {
 protected:
  TitleTest() {
    engine::TemplateRegistry::Register("FakeTerms", Plain<FakeTerms>);
    engine::TemplateRegistry::Register("FakeNameInput", Plain<FakeNameInput>);
    engine::TemplateRegistry::Register("FakeOshimen", Plain<FakeOshimen>);
    engine::TemplateRegistry::Register("FakePrologue", Plain<FakePrologue>);
    ui::PopupOpeners::Get().Riyoukiyaku =
        ui::PopupOpener<bool, ui::OnOkCancelDelegate>::Of<FakeTerms>(&FakeTerms::Show);
    TitleScreens& screens = TitleScreens::Get();
    screens.PlayerNameInput =
        ui::PopupOpener<std::string, TitleScreens::OnNameDelegate>::Of<FakeNameInput>(
            &FakeNameInput::Show);
    screens.OshimenSelect =
        ui::PopupOpener<TitleScreens::OnMemberDelegate>::Of<FakeOshimen>(&FakeOshimen::Show);
    screens.Prologue =
        ui::PopupOpener<bool, ui::OnOkDelegate>::Of<FakePrologue>(&FakePrologue::Show);

    engine::GameObject* audioObject = engine.CreateObject("Audio");
    // The object stays inactive while the component is added, so the button sound is in place
    // before the component becomes active.
    audioObject->SetActive(false);
    audio = audioObject->AddComponent<content::AudioManager>();
    audio->seButton = content::SoundClip{buttonSound};
    audioObject->SetActive(true);
    engine.CreateObject("Bundles")->AddComponent<content::AssetBundleManager>();

    // Game data outlives a test, so every switch the chain reads is set here. A declined download,
    // for example, leaves enableDownloadBundle at false for whatever runs next.
    app::GameData& data = app::GameData::Instance();
    data.needDispKiyaku = false;
    data.needDistEventReward = false;
    data.accountTransfer = false;
    data.enableDownloadBundle = true;
    data.notDispOshiMemberIdList.clear();
    app::MasterData::Instance().Clear();
    // The master data keeps the folder of its first use in this process; give it one.
    masterFolder = app::MasterData::Instance().localPath();
    fs::create_directories(masterFolder);
    // Comes after Clear(), so that the address record is there when the chain looks up the content
    // server.
    UseContentServer();
    ServeVersionList(VersionList({}));
    // Without this a tap on the title is ignored.
    main->canLogin = true;
  }
  ~TitleTest() override {
    ui::PopupOpeners::Get() = {};
    TitleScreens::Get() = {};
    for (const char* name : {"FakeTerms", "FakeNameInput", "FakeOshimen", "FakePrologue"})
      engine::TemplateRegistry::Unregister(name);
    app::MasterData::Instance().Clear();
    // With an error code, remove_all reports file errors through it instead of throwing, and an
    // exception must not leave a destructor.
    std::error_code ignored;
    // The master data folder may be the data folder itself, and then it is left alone, because
    // removing it would take everything else in there along.
    if (fs::path(masterFolder) != fs::path(engine::DataFolder::Path()))
      fs::remove_all(masterFolder, ignored);
  }

  static void UseContentServer() {
    auto& urls = *app::MasterData::Instance().mstUrlList;
    // The table is emptied first, leaving one record, so a lookup of the asset bundle address can
    // only find the test server.
    urls.Clear();
    auto record = std::make_shared<app::mstUrl>();
    record->urlType = app::mstUrl::ASSETBUNDLE;
    record->url = kContentServer;
    urls.Add(std::move(record));
  }
  void ServeVersionList(const std::string& text) {
    // The server address ends with a slash, so the path is appended without one. A later call
    // takes the place of the text served before, which is how a test overrides the constructor's
    // empty list.
    backend_->Script(std::string(kContentServer) + "android/AssetVersion.json",
                     testing::FakeWebBackend::Ok(text));
  }

  // The menu scene on its title page, as a player who is not logged in sees it.
  Title* OpenTitle() {
    // Both values must be in place before the load, because the root picks its page while the
    // scene starts. 0 is SCENE::TITLE.
    LogOut();
    app::GameData::Instance().selectScene = 0;
    LoadMenu();
    return Adopt();
  }
  // The title page of the menu scene now loaded, with the stand-in screens.
  Title* Adopt() {
    // The root only knows its title as a MenuPage; the cast reaches the members of the login
    // chain.
    title = dynamic_cast<Title*>(TitleScene::Instance()->title.Get());
    // The menu's templates name the real screens; here the stand-ins take their place.
    title->playerNameInputTemplate = "FakeNameInput";
    title->oshimenSelectTemplate = "FakeOshimen";
    title->prologueTemplate = "FakePrologue";
    // The terms belong to the popup host and not to the title page, so their template name is set
    // there. Host and page are both built with the scene, which is why the names have to be set
    // again after a reload.
    ui::MenuPopup::Instance()->templates.Riyoukiyaku = "FakeTerms";
    return title;
  }
  // A returning player: device key, user and a saved identity.
  void Returning() {
    // Relies on LogOut() ending the session while keeping the identity that LogIn() filled in.
    LogIn();
    LogOut();
  }
  void AnswerLogin(
      const std::string& extra = R"("userData":{"memberId":3,"isEndTutorialGacha":true})") {
    // `extra` is a piece of JSON without a leading comma: "a":1 gives ..."token":"tok-1","a":1},
    // and an empty string leaves the token as the last entry. The default describes a player with
    // a favourite and a finished first gacha, whose chain ends on Home.
    Answer("login", std::string(R"({"resultType":0,"resultCode":0,"token":"tok-1")") +
                        (extra.empty() ? "" : "," + extra) + "}");
  }
  // Steps until the condition holds, for at most `seconds`.
  bool RunUntil(const std::function<bool()>& done, double seconds = 5.0) {
    // The limit counts engine time, which StepFrames() advances, not real time. The condition is
    // tested before the first step, so one that already holds costs no frame.
    const double end = engine.GetClock().UnscaledTime() + seconds;
    while (!done() && engine.GetClock().UnscaledTime() < end) StepFrames(1);
    return done();
  }
  template <class T>
  T* WaitFor(double seconds = 5.0) {
    // Null when the time runs out, so callers check the result before using it.
    RunUntil([] { return TopPopup<T>() != nullptr; }, seconds);
    return TopPopup<T>();
  }
  // Steps until the menu scene has been loaded again, then takes its title page.
  bool RunUntilMenuReloaded() {
    engine::WeakRef<Title> old(title);
    // A root alone would not prove the reload, since the old scene's root may still be there. The
    // old page must be gone as well, which the weak reference shows by turning empty.
    if (!RunUntil([&old] { return !old.Get() && TitleScene::Instance() != nullptr; })) return false;
    StepFrames(1);
    Adopt();
    return true;
  }
  std::string TextOf(const std::string& path) const {
    engine::GameObject* object = engine.Find(path);
    engine::Text* text = object ? object->GetComponent<engine::Text>() : nullptr;
    return text ? text->GetText() : "<none>";
  }
  bool ButtonsShown() const { return title->title_btn_group.Get()->ActiveSelf(); }
  // Frame numbers in sending order, so the difference of two neighbours is the gap between those
  // requests.
  std::vector<int> SentFrames(const std::string& page) const {
    std::vector<int> frames;
    for (const auto& s : backend_->sent())
      if (s.spec.url == Url(page)) frames.push_back(s.frame);
    return frames;
  }
  static std::string MessageOf(const ui::DialogOK* dialog) {
    return dialog ? dialog->text_body.Get()->GetText() : "<no dialog>";
  }
  bool OnHome() const { return TitleScene::Instance()->scene() == TitleScene::SCENE::HOME; }
  static bool Exists(const std::string& name) {
    return fs::exists(fs::path(app::MasterData::Instance().localPath()) / name);
  }

  // Lasts a second, so it is still playing when a test looks for it some frames after the tap.
  engine::AudioClipPtr buttonSound = engine::AudioClip::Silent("button", 1.0);
  content::AudioManager* audio = nullptr;
  // Points into the loaded menu scene and goes stale when that scene is reloaded; Adopt() renews
  // it.
  Title* title = nullptr;
  std::string masterFolder;
};

TEST_F(TitleTest, AReturningPlayerLogsInAndGoesHomeWithoutMasterDataOrSave) {
  Returning();
  OpenTitle();
  EXPECT_EQ(TextOf("Canvas/TitleScene/Title/UserId/Text"), "UserId : pub-7");
  EXPECT_EQ(TextOf("Canvas/TitleScene/Title/Version"), "Ver : 1.0.0");
  // An empty group list leaves nothing to fetch and so nothing to save: no request for master data
  // and no version file.
  AnswerLogin(R"("masterGroupIdList":[],"userData":{"memberId":3,"isEndTutorialGacha":true})");
  title->OnTouchTitle();
  // No frame has been stepped yet: the tap itself hides the buttons and marks the login as
  // running.
  EXPECT_FALSE(ButtonsShown());
  EXPECT_TRUE(title->isDuringLoggoin);
  ASSERT_TRUE(RunUntil([this] { return OnHome(); }));
  EXPECT_EQ(SentTo("login"), 1u);
  EXPECT_EQ(SentTo("getMasterData"), 0u);
  EXPECT_EQ(SentTo("distEventReward"), 0u);
  EXPECT_FALSE(Exists(app::MasterDataBase::kVersionFile));
  EXPECT_FALSE(title->isChainRunning());
  EXPECT_EQ(app::GameData::Instance().token, "tok-1");
}

TEST_F(TitleTest, ThreeMasterGroupsAreFetchedOneAfterAnotherThenSavedOnce) {
  Returning();
  OpenTitle();
  AnswerLogin(R"("masterGroupIdList":[{"groupId":4},{"groupId":5},{"groupId":6}],)"
              R"("needDistEventReward":true,"userData":{"memberId":3,"isEndTutorialGacha":true})");
  // One scripted answer serves all three requests; which group each one asked for is read from its
  // body below.
  Answer(
      "getMasterData",
      R"({"resultType":0,"resultCode":0,"masterVerList":[{"tableName":"mstIconList","version":2}],)"
      R"("masterDataInfo":{"mstIconList":[{"iconId":9,"iconName":"star"}]}})");
  Answer("distEventReward", kOk);
  title->OnTouchTitle();
  ASSERT_TRUE(RunUntil([this] { return OnHome(); }));

  const std::vector<int> frames = SentFrames("getMasterData");
  ASSERT_EQ(frames.size(), 3u);
  std::vector<std::int64_t> groups;
  for (const auto& s : backend_->sent()) {
    if (s.spec.url != Url("getMasterData")) continue;
    // The group number travels inside the encrypted body, so the order can only be checked after
    // decrypting it.
    const auto text =
        app::Utility::Decrypt(s.spec.body, app::AppConfig::Current().passPhraseServer);
    groups.push_back(boost::json::parse(*text).at("groupId").as_int64());
  }
  EXPECT_EQ(groups, (std::vector<std::int64_t>{4, 5, 6}));
  // Each request waits 0.2 s after the previous answer, which comes three frames after sending.
  const int wait = static_cast<int>(Title::kMasterDataIntervalSec / kFrame);
  // Only a lower bound: the wait is cut to whole frames, and the time the answer takes adds to the
  // gap.
  EXPECT_GE(frames[1] - frames[0], wait);
  EXPECT_GE(frames[2] - frames[1], wait);
  // The event reward was asked for, once, after the master data.
  ASSERT_EQ(SentFrames("distEventReward").size(), 1u);
  EXPECT_GT(SentFrames("distEventReward")[0], frames[2]);
  EXPECT_FALSE(app::GameData::Instance().needDistEventReward);
  // The tables are written on a worker, which takes real time.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // RunUntil() would not do here, because it counts engine time and could use up its limit before
  // the worker is done. The table is checked only after the version file exists, so the test
  // counts on the tables being written by then.
  while (!Exists(app::MasterDataBase::kVersionFile) && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    StepFrames(1);
  }
  ASSERT_TRUE(Exists(app::MasterDataBase::kVersionFile));
  EXPECT_TRUE(Exists("mstIconList"));
}

TEST_F(TitleTest, AFirstStartRunsEveryStepUpToTheFirstGacha) {
  app::GameData& data = app::GameData::Instance();
  // Together these make a player the server does not know yet. The "-" is still written into the
  // text below, but the object around it stays hidden.
  data.deviceKey.clear();
  data.userId = 0;
  data.encryptUserId = "-";
  OpenTitle();
  EXPECT_EQ(TextOf("Canvas/TitleScene/Title/UserId/Text"), "UserId : -");
  EXPECT_FALSE(engine.Find("Canvas/TitleScene/Title/UserId")->ActiveSelf());
  Answer("createDeviceKey", R"({"resultType":0,"resultCode":0,"deviceKey":"device-key-new-0123"})");
  Answer(
      "createUser",
      R"({"resultType":0,"resultCode":0,"userId":41,"encryptUserId":"pub-41","contractVerId":1})");
  // Member 0 stands for no favourite yet, and the flag says the first gacha is still to come, so
  // the picker, the prologue and the gacha must all follow.
  AnswerLogin(R"("userData":{"memberId":0,"isEndTutorialGacha":false})");
  Answer("selectOshiMember", R"({"resultType":0,"resultCode":0,"userData":{"memberId":8}})");
  Answer("gacha", kOk);

  title->OnTouchTitle();
  FakeTerms* terms = WaitFor<FakeTerms>();
  ASSERT_NE(terms, nullptr);
  EXPECT_TRUE(terms->consent);
  EXPECT_EQ(data.deviceKey, "device-key-new-0123");
  terms->Answer(true);
  // Asked for without stepping a frame, because agreeing opens the name input within the same
  // call. WaitFor() is used where a server answer has to arrive first.
  FakeNameInput* name = TopPopup<FakeNameInput>();
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->shownWith, "");
  name->Enter("Hanako");
  ASSERT_TRUE(RunUntil([this] { return SentTo("login") == 1; }));
  EXPECT_EQ(SentRequest("createUser").at("playerName").as_string(), "Hanako");
  // The login waits a second after the user was created; the id shows as soon as it exists.
  EXPECT_GE(SentFrames("login")[0] - SentFrames("createUser")[0],
            static_cast<int>(Title::kLoginAfterCreateSec / kFrame));
  EXPECT_EQ(TextOf("Canvas/TitleScene/Title/UserId/Text"), "UserId : pub-41");
  EXPECT_TRUE(engine.Find("Canvas/TitleScene/Title/UserId")->ActiveSelf());

  FakeOshimen* picker = WaitFor<FakeOshimen>();
  ASSERT_NE(picker, nullptr);
  picker->Choose(8);
  // The choice goes to the server first, hence the wait; by the time the prologue is up the
  // request has been sent.
  FakePrologue* prologue = WaitFor<FakePrologue>();
  ASSERT_NE(prologue, nullptr);
  EXPECT_EQ(SentRequest("selectOshiMember").at("memberId").as_int64(), 8);
  prologue->Finish();
  ASSERT_TRUE(RunUntilScene("gacha"));
  EXPECT_EQ(SentOwnKeys("gacha"), R"({"gachaId":2,"memberId":0})");
  // The chain goes straight to the gacha scene and leaves no page request behind for the next menu
  // load.
  EXPECT_EQ(data.selectScene, -1);
  // The draw scene is not built yet: it says so.
  EXPECT_NE(std::find(errors.begin(), errors.end(), "Not available yet: the gacha presentation"),
            errors.end());
}

TEST_F(TitleTest, AFavouriteMemberWithoutTheFirstGachaSkipsThePrologue) {
  Returning();
  OpenTitle();
  // Nobody answers a popup in this test, so reaching the gacha scene shows that neither the picker
  // nor the prologue held the chain up.
  AnswerLogin(R"("userData":{"memberId":3,"isEndTutorialGacha":false})");
  Answer("gacha", kOk);
  title->OnTouchTitle();
  ASSERT_TRUE(RunUntilScene("gacha"));
  EXPECT_EQ(SentTo("gacha"), 1u);
}

TEST_F(TitleTest, TapsOnlyStartOneChainAndOnlyWhenLoginIsAllowed) {
  Returning();
  OpenTitle();
  AnswerLogin();
  main->canLogin = false;
  title->OnTouchTitle();
  StepFrames(3);
  EXPECT_EQ(SentTo("login"), 0u);
  // A refused tap leaves no trace: no request, no button sound, and the buttons stay.
  EXPECT_FALSE(audio->IsPlaying(buttonSound));
  EXPECT_TRUE(ButtonsShown());

  main->canLogin = true;
  title->OnTouchTitle();
  // No frame passes between the two taps, so the first must mark the chain as running inside the
  // call itself.
  title->OnTouchTitle();  // the same frame
  ASSERT_TRUE(RunUntil([this] { return SentTo("login") > 0; }));
  EXPECT_TRUE(audio->IsPlaying(buttonSound));
  // Later taps while the chain goes on (after the login answer) start nothing either.
  ASSERT_TRUE(RunUntil([this] { return !title->isDuringLoggoin; }));
  // The login flag has already fallen here while later steps are still to come, so it alone could
  // not turn this tap away. The chain's own running state has to.
  title->OnTouchTitle();
  ASSERT_TRUE(RunUntil([this] { return OnHome(); }));
  EXPECT_EQ(SentTo("login"), 1u);
}

TEST_F(TitleTest, LoginFailuresOpenTheirDialogsAndTheButtonsComeBack) {
  Returning();
  OpenTitle();
  // 503: the ban dialog with the server's message.
  Answer("login", R"({"resultType":2,"resultCode":503,"dialogMsg":"banned","nextSceneType":1})");
  title->OnTouchTitle();
  ui::DialogBan* ban = WaitFor<ui::DialogBan>();
  ASSERT_NE(ban, nullptr);
  EXPECT_EQ(ban->txtMessage.Get()->GetText(), "banned");

  // Another failure: the error dialog, and its OK brings the buttons back.
  ui::MenuPopup::Instance()->CloseAll();
  // The ban dialog was closed from outside and not through its own button, so the page is made
  // ready for the next tap by hand.
  title->RefreshLogin();
  Answer("login", R"({"resultType":2,"resultCode":200,"dialogMsg":"oops","nextSceneType":1})");
  title->OnTouchTitle();
  ui::DialogNetError* error = WaitFor<ui::DialogNetError>();
  ASSERT_NE(error, nullptr);
  // The buttons stay away while the dialog is open and return with its OK, so no second chain can
  // start underneath it.
  EXPECT_FALSE(ButtonsShown());
  error->OnOK();
  EXPECT_TRUE(ButtonsShown());
  EXPECT_FALSE(title->isChainRunning());
}

TEST_F(TitleTest, TermsFlagFromTheLoginShowsTheTermsFirstAtTheNextTap) {
  Returning();
  OpenTitle();
  Answer("login", R"({"resultType":2,"resultCode":102,"newContractVerId":3,"nextSceneType":3})");
  title->OnTouchTitle();
  ui::DialogNetError* error = WaitFor<ui::DialogNetError>();
  ASSERT_NE(error, nullptr);
  error->OnOK();
  // The flag lives in the game data and not on the page, so it outlasts the menu reload that
  // follows.
  EXPECT_TRUE(app::GameData::Instance().needDispKiyaku);
  ASSERT_TRUE(RunUntilMenuReloaded());
  EXPECT_TRUE(ButtonsShown());
  AnswerLogin();
  title->OnTouchTitle();
  // The terms open within the tap, ahead of any request, so no frame is stepped before asking for
  // them.
  FakeTerms* terms = TopPopup<FakeTerms>();
  ASSERT_NE(terms, nullptr);
  EXPECT_EQ(SentTo("login"), 1u);  // only the first one
  terms->Answer(true);
  ASSERT_TRUE(RunUntil([this] { return OnHome(); }));
  EXPECT_EQ(SentTo("login"), 2u);
}

TEST_F(TitleTest, ARedirectingServerIsFollowedThreeTimesThenItIsAFailure) {
  Returning();
  OpenTitle();
  // Redirects to the address the client already uses, so every follow-up lands on the same
  // scripted answer and can be counted.
  const std::string here = app::AppConfig::Current().gameServerHost + api::Client::kDefaultBasePath;
  Answer("login", R"({"resultType":2,"resultCode":4,"serverIp":")" + here + R"("})");
  title->OnTouchTitle();
  ui::DialogNetError* error = WaitFor<ui::DialogNetError>(10.0);
  ASSERT_NE(error, nullptr);
  // The first login plus one for each redirect followed: with a limit of 3 that makes 4.
  EXPECT_EQ(SentTo("login"), 1u + Title::kMaxRedirects);
  error->OnOK();
  EXPECT_TRUE(ButtonsShown());
  ASSERT_TRUE(RunUntilMenuReloaded());
  // A new tap follows redirects afresh.
  AnswerLogin();
  title->OnTouchTitle();
  ASSERT_TRUE(RunUntil([this] { return OnHome(); }));
}

TEST_F(TitleTest, ADeclinedDownloadGoesOnAndAFailedUpdateLogsOut) {
  Returning();
  OpenTitle();
  AnswerLogin();
  content::AssetBundleHashData entry;
  entry.assetBundleName = "cards";
  entry.assetBundleHash = content::AssetBundleUtility::ContentHash("cards");
  entry.assetBundleSize = 5;
  // One bundle marked for download is enough to make the update ask the player.
  entry.download = true;
  ServeVersionList(VersionList({entry}));
  title->OnTouchTitle();
  ui::DialogDownLoadComf* ask = WaitFor<ui::DialogDownLoadComf>();
  ASSERT_NE(ask, nullptr);
  EXPECT_TRUE(title->panel_loadtime.Get()->ActiveSelf());
  ask->OnCancel();
  ASSERT_TRUE(RunUntil([this] { return OnHome(); }));
  EXPECT_FALSE(app::GameData::Instance().enableDownloadBundle);

  // Back on the title, the version list cannot be had: the update's own failure dialog, then
  // the player is logged out with the buttons back.
  app::GameData::Instance().enableDownloadBundle = true;
  // Shows the same page again without a reload, so `title` still points to it and no new Adopt()
  // is needed.
  TitleScene::Instance()->ShowTitle(false);
  backend_->Script(std::string(kContentServer) + "android/AssetVersion.json",
                   testing::FakeWebBackend::Status(404));
  title->OnTouchTitle();
  ui::DialogOK* failure = WaitFor<ui::DialogOK>();
  ASSERT_NE(failure, nullptr);
  EXPECT_FALSE(ButtonsShown());
  failure->OnOK();
  EXPECT_TRUE(ButtonsShown());
  EXPECT_FALSE(title->panel_loadtime.Get()->ActiveSelf());
  // The login itself had succeeded before the update failed, so both the token and the client's
  // login state must be undone.
  EXPECT_EQ(app::GameData::Instance().token, "");
  EXPECT_FALSE(api::Client::isLogin());
}

TEST_F(TitleTest, ScreensThatCannotBeMadeShowTheirErrorCode) {
  app::GameData& data = app::GameData::Instance();
  // User number 0 sends the chain down the path that creates a user, which needs the name input.
  data.userId = 0;
  OpenTitle();
  // Emptied only after the page is loaded, which works because the chain looks at the opener when
  // it needs the popup.
  TitleScreens::Get().PlayerNameInput = {};
  title->OnTouchTitle();
  TopPopup<FakeTerms>()->Answer(true);
  ui::DialogOK* dialog = TopPopup<ui::DialogOK>();
  EXPECT_EQ(MessageOf(dialog),
            "エラーが発生しました。\n下記エラーコードをそえて\nお問い合わせください。\n\nエラー"
            "コード：-1004");
  dialog->OnOK();
  EXPECT_TRUE(ButtonsShown());

  // Dissent brings the buttons back without an error.
  title->OnTouchTitle();
  TopPopup<FakeTerms>()->Answer(false);
  EXPECT_TRUE(ButtonsShown());
  EXPECT_EQ(SentTo("createUser"), 0u);
}

TEST_F(TitleTest, TheTitleCallFallsBackWhenTheListIsShort) {
  struct Case {
    std::vector<std::int32_t> calls;
    std::int32_t member;
    std::int32_t expected;
  };
  const Case cases[] = {
      {{1, 2, 3}, 2, 2},               // the member has a call
      {{1, 2, 3}, 9, 3},               // another one, never the first
      {{1, 2, 3}, 0, 3}, {{5}, 9, 5},  // a single entry is taken
      {{}, 9, 0},                      // no list: no call
  };
  Returning();
  OpenTitle();
  // Takes the highest index allowed, which makes the choice predictable: for {1, 2, 3} and member
  // 9 it yields the last entry, 3.
  title->random = [](int bound) { return bound - 1; };
  for (const Case& c : cases) {
    title->defaultTitleCall = c.calls;
    app::GameData::Instance()._userData->memberId = c.member;
    EXPECT_EQ(title->TitleCallMember(), c.expected) << "member " << c.member;
  }
  // The member number is padded with zeros to three digits, so 7 becomes 007.
  EXPECT_EQ(Title::TitleCallPath(7), "title_voice/np_007_1");
}

TEST_F(TitleTest, ClearingTheCacheDeletesMasterAndBundlesThenRestartsFromTheSplash) {
  Returning();
  OpenTitle();
  const fs::path folder = content::AssetBundleUtility::AssetFolderPath();
  fs::create_directories(folder);
  // One file in each store; the test only looks at whether they exist, so their content does not
  // matter.
  std::ofstream(folder / "bundle") << "x";
  std::ofstream(fs::path(app::MasterData::Instance().localPath()) / "mstIconList") << "x";
  title->OnClearCache();
  ui::DialogOKCancel* ask = TopPopup<ui::DialogOKCancel>();
  ASSERT_NE(ask, nullptr);
  EXPECT_EQ(ask->text_body.Get()->GetText(),
            "端末に保存されているキャッシュを\n全て削除しますか？");
  ask->OnOK();
  // Checked without stepping a frame: both stores are emptied inside the OK press, and only the
  // restart is delayed.
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_FALSE(Exists("mstIconList"));
  // Stops 0.1 s short of the delay, when the menu must still be up, and then allows 0.5 s for the
  // splash. That pins the delay from both sides.
  StepSeconds(Title::kRestartAfterClearSec - 0.1);
  EXPECT_EQ(ActiveScene(), "menu");
  EXPECT_TRUE(RunUntilScene("splash", 0.5));
}

TEST_F(TitleTest, AFinishedAccountTransferClearsTheCachesWhenTheTitleShows) {
  Returning();
  const fs::path folder = content::AssetBundleUtility::AssetFolderPath();
  fs::create_directories(folder);
  std::ofstream(fs::path(app::MasterData::Instance().localPath()) / "mstIconList") << "x";
  // Set before the page opens, because the cleaning is part of showing the title and needs no tap.
  app::GameData::Instance().accountTransfer = true;
  OpenTitle();
  // The flag is used up by the cleaning, so showing the title again does not empty the caches a
  // second time.
  EXPECT_FALSE(app::GameData::Instance().accountTransfer);
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_FALSE(Exists("mstIconList"));
}

}  // namespace
}  // namespace dobon::shell
