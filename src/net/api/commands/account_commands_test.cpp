/*
 * Sends the account, login and master-data commands through a client whose backend answers are
 * scripted, then checks the request that went out and the state left behind. One table-driven test
 * covers request keys and the logged-out rule, a second covers what each answer writes, and a last
 * one covers a login that is never answered. User state and master tables live in process-wide
 * singletons, so the loops call Reset before each case to undo what the one before it wrote.
 * Within a case the order is fixed: Reset, script the answer, send, run, then check.
 */
#include <functional>
#include <string>
#include <vector>

#include "app/master_data.h"
#include "engine/preferences.h"
#include "net/api/commands/account_protocols.h"
#include "net/api/commands/command_test_fixture.h"

namespace dobon::testing {
namespace {

using api::CreateDeviceKeyProtocol;
using api::GetMasterDataProtocol;
using api::LoginProtocol;
using api::RegisterAppleAccountProtocol;
using app::GameData;
using app::MasterData;

using Sender = std::function<bool(api::Client&, api::Client::OnResultDelegate)>;

// Wraps Login so that it fits Sender, since Login also reports an error code. The code starts at
// 1, so the check for 0 passes only if Login really wrote it.
bool SendLogin(api::Client& c, api::Client::OnResultDelegate cb) {
  int error = 1;
  const bool queued = c.Login(error, std::move(cb));
  EXPECT_EQ(error, 0);
  return queued;
}

// The named senders below are those that several cases share; commands sent from a single case
// have their lambda inline in the table.
const Sender kLogin = SendLogin;
const Sender kCreateDeviceKey = [](auto& c, auto cb) { return c.CreateDeviceKey(cb); };
// No device name is passed here, yet the request is expected to carry "Pixel 7": it comes from the
// platform's device model, which Reset sets.
const Sender kCreateUser = [](auto& c, auto cb) { return c.CreateUser("はなこ", cb); };
const Sender kTransfer = [](auto& c, auto cb) {
  return c.TransferGameData("Pixel 7", "hana@example.jp", "secret-pass", cb);
};
const Sender kTransferByLine = [](auto& c, auto cb) {
  return c.TransferGameDataByLine("line-token", cb);
};
const Sender kTransferByApple = [](auto& c, auto cb) {
  return c.TransferGameDataByApple("Pixel 7", "apple-response", cb);
};
// The true is the isForceRegist argument and must come out as a JSON boolean, not as text.
const Sender kRegisterAppleAccount = [](auto& c, auto cb) {
  return c.RegisterAppleAccount("apple-response", true, cb);
};
const Sender kGetMasterData = [](auto& c, auto cb) {
  return c.GetMasterData(3, {"mstIconList", "mstStampList"}, cb);
};

// Adds the account state and the checks on it to the common command fixture. The expected numbers
// are chosen to differ between "kept" and "taken": terms version 3 against 4 in the answers,
// member 4 against 6, user 7 against 88.
class AccountCommandTest : public CommandTest {
 protected:
  // Gives a test that never calls Reset itself, such as the login timeout, the same starting state
  // as the table cases.
  AccountCommandTest() { Reset(); }

  // The state every case starts from: saved, then one change that is not, so that a case shows
  // whether it saved.
  void Reset() {
    // The user id 7 and public id "pub-7" that ExpectAccountKept looks for are not set below, so
    // they have to be in place after this call, also when an earlier case has moved the account to
    // 88.
    LogIn();
    GameData& data = GameData::Instance();
    // The request keys call this value "clientDeviceKey"; it is separate from data.deviceKey,
    // which the server issues.
    data.deviceId = "client-device-id";
    data.contractVerId = 3;
    data._userData->memberId = 4;
    // Starts as true because a successful login must turn it to false; a case that expects a
    // failed login checks that it is still true.
    data._userData->needLogin = true;
    // A list with one known member tells a kept list ({9}) from one replaced by an empty list.
    data.notDispOshiMemberIdList = {9};
    data.graduateMsg.clear();
    // These are two of the six login switches. The cases that expect a switch to be off look at
    // these two, so a case that checks another one after a failed login must reset it here as
    // well.
    data.needDispLoginBonus = data.needDistEventReward = false;
    data.teamShowFlag = GameData::kAllTeams;
    EXPECT_TRUE(data.Save());
    // Stays in memory until something calls Save. Saved() looks for this 5 on disk, so the value
    // must differ from the one saved just above.
    data.teamShowFlag = 5;
    platform_.deviceIds->device_model = "Pixel 7";

    // Leaves one known table at version 2 and no rows. Afterwards MasterVersion() gives 2 if
    // nothing was taken, 5 if the scripted answer was, and -1 if the data was cleared.
    MasterData& master = MasterData::Instance();
    master.Clear();
    master.ParseJSON(boost::json::parse(R"({"masterVerList":[{"tableName":"mstIconList",
                                                              "version":2}]})"));
    // Drops the outcomes of earlier cases, so that a test can count its own from zero.
    outcomes_.clear();
  }

  // The user state was written to disk after Reset.
  static bool Saved() {
    // Opens a store of its own on the preferences file instead of asking the running one, so the
    // check reads what reached the file. The 5 is the teamShowFlag that Reset changed after its
    // own save.
    return engine::KeyValueStore(engine::Preferences::Instance().file(), 0644)
               .GetInt(GameData::PREFKEY_COLLECTION) == 5;
  }

  // The account on this device is the one Reset left, and nothing was saved.
  static void ExpectAccountKept() {
    // Used by the cases whose answer must change nothing. Checking Saved() too catches a parser
    // that writes the old values back to disk although it refused the answer.
    const GameData& data = GameData::Instance();
    EXPECT_EQ(data.userId, 7);
    EXPECT_EQ(data.encryptUserId, "pub-7");
    EXPECT_EQ(data.contractVerId, 3);
    EXPECT_EQ(data._userData->memberId, 4);
    EXPECT_FALSE(Saved());
  }

  // The account now on this device, saved.
  static void ExpectAccount(int userId, const std::string& encryptUserId, int contractVerId,
                            int memberId) {
    // Missing keys make the expected values differ by command. For an answer with user id 88
    // alone, createUser gives "", 0 and member 4, transferGameData gives "pub-7", 3 and 4, and the
    // LINE transfer gives "", 0 and 0.
    const GameData& data = GameData::Instance();
    EXPECT_EQ(data.userId, userId);
    EXPECT_EQ(data.encryptUserId, encryptUserId);
    EXPECT_EQ(data.contractVerId, contractVerId);
    EXPECT_EQ(data._userData->memberId, memberId);
    EXPECT_TRUE(Saved());
  }

  // Returns -1 unless exactly one table is listed, so a cleared list or an extra table fails the
  // comparison instead of reading past the end or hiding behind the first entry.
  static int MasterVersion() {
    const auto& versions = MasterData::Instance().masterVerList();
    return versions.size() == 1 ? versions[0].version : -1;
  }
};

// Each command is sent twice, first logged in to see its keys and then logged out to see whether
// the client lets it through.
TEST_F(AccountCommandTest, RequestsCarryTheirKeysInOrderAndOnlyTheExemptOnesSkipTheLogin) {
  struct Case {
    const char* page;
    Sender send;
    // The keys the command adds itself, as JSON text. Keys of the common request stay out of it:
    // login's "token" is not listed here, though the request carries it.
    const char* ownKeys;
    // True when the command must go out without a login. This is set per command and does not
    // follow from its kind: cancelLineAccount is exempt, cancelAppleAccount is not.
    bool exempt;
  };
  const std::vector<Case> cases = {
      {"login", kLogin, R"({"contractVerId":3,"clientDeviceKey":"client-device-id"})", true},
      {"createDeviceKey", kCreateDeviceKey, R"({"clientDeviceKey":"client-device-id"})", true},
      {"createUser", kCreateUser, R"({"deviceName":"Pixel 7","playerName":"はなこ"})", true},
      {"transferGameData", kTransfer,
       R"({"deviceName":"Pixel 7","mailAddress":"hana@example.jp","password":"secret-pass"})",
       true},
      {"transferGameDataByLine", kTransferByLine, R"({"accessToken":"line-token"})", true},
      {"transferGameDataByApple", kTransferByApple,
       R"({"deviceName":"Pixel 7","appleResponse":"apple-response"})", true},
      {"registerAccount",
       [](auto& c, auto cb) { return c.RegisterAccount("hana@example.jp", 2, "ポチ", cb); },
       R"({"mailAddress":"hana@example.jp","questionId":2,"answer":"ポチ"})", false},
      {"registerLineAccount",
       [](auto& c, auto cb) { return c.RegisterLineAccount("line-token", cb); },
       R"({"accessToken":"line-token"})", false},
      {"registerAppleAccount", kRegisterAppleAccount,
       R"({"appleResponse":"apple-response","isForceRegist":true})", false},
      {"cancelLineAccount", [](auto& c, auto cb) { return c.CancelLineAccount(cb); }, "{}", true},
      {"cancelAppleAccount", [](auto& c, auto cb) { return c.CancelAppleAccount(cb); }, "{}",
       false},
      {"changeName", [](auto& c, auto cb) { return c.ChangeName("タロウ", cb); },
       R"({"playerName":"タロウ"})", false},
      {"changeIcon", [](auto& c, auto cb) { return c.ChangeIcon(12, cb); }, R"({"iconId":12})",
       false},
      {"updatePushKey", [](auto& c, auto cb) { return c.UpdatePushKey("push-key", cb); },
       R"({"pushKey":"push-key"})", false},
      {"getMasterData", kGetMasterData, R"({"groupId":3,"tableNames":"mstIconList|mstStampList"})",
       false},
      // The whole group: the key is there, as empty text.
      {"getMasterData", [](auto& c, auto cb) { return c.GetMasterData(5, {}, cb); },
       R"({"groupId":5,"tableNames":""})", false},
      {"distEventReward", [](auto& c, auto cb) { return c.DistEventReward(cb); }, "{}", false},
  };
  // Covers both halves for one command; the trace names the page, as the failing line alone would
  // not tell the cases apart.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    Reset();
    // This bare success is enough for the request check. The account commands reject it for lack
    // of a user id, which is why no result is compared in this test.
    Answer(c.page, R"({"resultType":0,"resultCode":0})");
    ASSERT_TRUE(c.send(*client_, Record()));
    ASSERT_TRUE(Run());
    // Compared as text, so a changed key order fails just as a missing key does.
    EXPECT_EQ(SentOwnKeys(c.page), c.ownKeys);

    LogOut();
    // Taken after the first send, so that the count below measures the logged-out attempt alone.
    const std::size_t sent = SentCount();
    EXPECT_EQ(c.send(*client_, Record()), c.exempt);
    // A refused command queued nothing, so there is no outcome to wait for.
    if (c.exempt) {
      ASSERT_TRUE(Run());
    }
    // The return value alone could be wrong while a request still went out, so the backend's count
    // is checked as well: one more for an exempt command, unchanged for the others.
    EXPECT_EQ(SentCount(), sent + (c.exempt ? 1 : 0));
  }
}

// Every case scripts one answer and checks both the result the caller gets and the state behind
// it. Refused and unreadable answers carry good values too, so that a parser taking part of them
// is caught.
TEST_F(AccountCommandTest, AnswersLandInTheUserStateOnlyWhenWholeAndSuccessful) {
  struct Case {
    const char* name;
    const char* page;
    Sender send;
    const char* answer;
    R result;
    // Runs after the result has been compared. It gets the outcome because some values, such as
    // the group list, stay on the protocol object and never reach GameData.
    std::function<void(const Outcome&)> check;
  };
  // Casts the outcome to the login protocol. The checks hold this lambda by reference, so it must
  // be declared before the table and outlive it.
  const auto login = [](const Outcome& o) -> const LoginProtocol& { return As<LoginProtocol>(o); };
  const std::vector<Case> cases = {
      {"login with every key", "login", kLogin,
       R"({"resultType":0,"resultCode":0,"token":"new-token-123","needDispLoginBonus":true,
           "needDispSsLoginBonus":true,"needDispSpecialLoginBonus":true,
           "needDispBirthdayLoginBonus":true,"needDispComeBackLoginBonus":true,
           "needDistEventReward":true,"graduateMsg":"卒業","costumeUpSuicidePctg":150,
           "masterGroupIdList":[{"groupId":3},{"groupId":5}],
           "notDispOshiMemberIdList":[{"memberId":2},{"memberId":6}]})",
       R::SUCCESS,
       [&](const Outcome& o) {
         const GameData& data = GameData::Instance();
         EXPECT_EQ(data.token, "new-token-123");
         // The login request emptied the token, so being logged in here can come only from the
         // answer's token.
         EXPECT_TRUE(api::Client::isLogin());
         EXPECT_TRUE(data.needDispLoginBonus && data.needDispSsLoginBonus &&
                     data.needDispSpecialLoginBonus && data.needDispBirthdayLoginBonus &&
                     data.needDispComeBackLoginBonus && data.needDistEventReward);
         EXPECT_EQ(data.graduateMsg, "卒業");
         EXPECT_EQ(data.costumeUpSuicidePctg, 150);
         // The groups to download are read from the protocol, while the hidden members on the next
         // line are read from the user state: the parser puts the two lists in different places.
         EXPECT_EQ(login(o).masterGroupIdList, (std::vector<std::int32_t>{3, 5}));
         EXPECT_EQ(data.notDispOshiMemberIdList, (std::vector<std::int32_t>{2, 6}));
         EXPECT_FALSE(data._userData->needLogin);
       }},
      {"login without lists", "login", kLogin, R"({"resultType":0,"token":"new-token-123"})",
       R::SUCCESS,
       [&](const Outcome& o) {
         const GameData& data = GameData::Instance();
         // A missing switch reads as false and is still written.
         EXPECT_FALSE(data.needDispLoginBonus || data.needDistEventReward);
         EXPECT_FALSE(login(o).masterGroupIdList.has_value());
         // A missing list leaves the hidden members alone, unlike the switches, which are
         // overwritten.
         EXPECT_EQ(data.notDispOshiMemberIdList, std::vector<std::int32_t>{9});
       }},
      {"login with an empty group list and null keys", "login", kLogin,
       R"({"resultType":0,"token":null,"masterGroupIdList":[],"notDispOshiMemberIdList":null})",
       R::SUCCESS,
       [&](const Outcome& o) {
         // A null token reads as empty text and the answer still counts as a success, so the
         // client ends up without a token.
         EXPECT_EQ(GameData::Instance().token, "");
         // An empty list is a value with no elements, not an absent one; a caller can tell "no
         // groups" from "groups not named".
         EXPECT_EQ(login(o).masterGroupIdList, std::vector<std::int32_t>{});
         EXPECT_EQ(GameData::Instance().notDispOshiMemberIdList, std::vector<std::int32_t>{9});
       }},
      {"login with a null group list and no hidden members", "login", kLogin,
       R"({"resultType":0,"masterGroupIdList":null,"notDispOshiMemberIdList":[]})", R::SUCCESS,
       [&](const Outcome& o) {
         EXPECT_FALSE(login(o).masterGroupIdList.has_value());
         // The list was sent and is empty, so it replaces {9}; a null or missing list would have
         // kept it.
         EXPECT_TRUE(GameData::Instance().notDispOshiMemberIdList.empty());
       }},
      {"login refused", "login", kLogin,
       R"({"resultType":1,"resultCode":100,"token":"new-token-123",
           "masterGroupIdList":[{"groupId":3}]})",
       R::API_FIALED,
       [&](const Outcome& o) {
         // Empty because building the request dropped the old token, and a refused answer brings
         // no new one.
         EXPECT_EQ(GameData::Instance().token, "");
         EXPECT_FALSE(login(o).masterGroupIdList.has_value());
         EXPECT_TRUE(GameData::Instance()._userData->needLogin);
       }},
      {"login with an unreadable group list", "login", kLogin,
       R"({"resultType":0,"token":"new-token-123","needDispLoginBonus":true,
           "masterGroupIdList":[3]})",
       R::API_FIALED,
       [&](const Outcome& o) {
         // The element 3 is a number where a record is expected. Token and switch are read before
         // the list fails, so this shows that values already read are not applied.
         EXPECT_EQ(GameData::Instance().token, "");
         EXPECT_FALSE(GameData::Instance().needDispLoginBonus);
         EXPECT_FALSE(login(o).masterGroupIdList.has_value());
         EXPECT_TRUE(GameData::Instance()._userData->needLogin);
       }},

      {"device key issued", "createDeviceKey", kCreateDeviceKey,
       R"({"resultType":0,"deviceKey":"issued-key-0123456789"})", R::SUCCESS,
       [](const Outcome& o) {
         // The issued key is kept on the protocol for the caller and in the user state for later
         // requests.
         EXPECT_EQ(As<CreateDeviceKeyProtocol>(o).deviceKey, "issued-key-0123456789");
         EXPECT_EQ(GameData::Instance().deviceKey, "issued-key-0123456789");
         EXPECT_TRUE(Saved());
         // Still the version from Reset: a successful answer leaves the master data alone.
         EXPECT_EQ(MasterVersion(), 2);
       }},
      {"device key null", "createDeviceKey", kCreateDeviceKey,
       R"({"resultType":0,"deviceKey":null})", R::SUCCESS,
       [](const Outcome&) { EXPECT_EQ(GameData::Instance().deviceKey, ""); }},
      {"device key refused", "createDeviceKey", kCreateDeviceKey,
       R"({"resultType":1,"resultCode":100,"deviceKey":"issued-key-0123456789"})", R::API_FIALED,
       [](const Outcome&) {
         // The old key stays, but the master data is emptied, version list included. This is the
         // one command here whose failure changes something beyond itself.
         EXPECT_EQ(GameData::Instance().deviceKey, "device-key-0123456789");
         EXPECT_FALSE(Saved());
         EXPECT_TRUE(MasterData::Instance().masterVerList().empty());
       }},

      {"user created", "createUser", kCreateUser,
       R"({"resultType":0,"contractVerId":4,"encryptUserId":"pub-88","userId":88})", R::SUCCESS,
       [](const Outcome&) { ExpectAccount(88, "pub-88", 4, 4); }},
      {"user created with the user id alone", "createUser", kCreateUser,
       R"({"resultType":0,"userId":88})", R::SUCCESS,
       [](const Outcome&) { ExpectAccount(88, "", 0, 4); }},
      {"user without a user id", "createUser", kCreateUser,
       R"({"resultType":0,"contractVerId":4,"encryptUserId":"pub-88"})", R::API_FIALED,
       [](const Outcome&) { ExpectAccountKept(); }},
      {"user with a null user id", "createUser", kCreateUser,
       R"({"resultType":0,"contractVerId":4,"encryptUserId":"pub-88","userId":null})",
       R::API_FIALED, [](const Outcome&) { ExpectAccountKept(); }},
      {"user with user id 0", "createUser", kCreateUser,
       R"({"resultType":0,"encryptUserId":"pub-88","userId":0})", R::API_FIALED,
       [](const Outcome&) { ExpectAccountKept(); }},
      {"user with a negative user id", "createUser", kCreateUser,
       R"({"resultType":0,"encryptUserId":"pub-88","userId":-5})", R::API_FIALED,
       [](const Outcome&) { ExpectAccountKept(); }},
      // Nothing of the command's own is taken; the user id comes through the common answer,
      // as from every answer.
      {"user with an unreadable public id", "createUser", kCreateUser,
       R"({"resultType":0,"contractVerId":4,"encryptUserId":{},"userId":88})", R::API_FIALED,
       [](const Outcome&) {
         // The public id is an object, which cannot be read as text. The terms version 4 in the
         // same answer was readable but must not be applied, so 3 remains. The user id is left
         // unchecked here.
         EXPECT_EQ(GameData::Instance().contractVerId, 3);
         EXPECT_EQ(GameData::Instance().encryptUserId, "pub-7");
       }},

      {"transfer with every key", "transferGameData", kTransfer,
       R"({"resultType":0,"contractVerId":4,"encryptUserId":"pub-88","userId":88,
           "memberId":6})",
       R::SUCCESS, [](const Outcome&) { ExpectAccount(88, "pub-88", 4, 6); }},
      {"transfer with the user id alone", "transferGameData", kTransfer,
       R"({"resultType":0,"userId":88})", R::SUCCESS,
       [](const Outcome&) { ExpectAccount(88, "pub-7", 3, 4); }},
      {"transfer with null keys", "transferGameData", kTransfer,
       R"({"resultType":0,"contractVerId":null,"encryptUserId":null,"userId":88,
           "memberId":null})",
       R::SUCCESS, [](const Outcome&) { ExpectAccount(88, "pub-7", 3, 4); }},
      {"transfer without a user id", "transferGameData", kTransfer,
       R"({"resultType":0,"contractVerId":4,"encryptUserId":"pub-88","memberId":6})", R::API_FIALED,
       [](const Outcome&) { ExpectAccountKept(); }},
      {"transfer refused", "transferGameData", kTransfer,
       R"({"resultType":1,"resultCode":100,"contractVerId":4,"encryptUserId":"pub-88",
           "memberId":6})",
       R::API_FIALED, [](const Outcome&) { ExpectAccountKept(); }},

      {"LINE transfer with the user id alone", "transferGameDataByLine", kTransferByLine,
       R"({"resultType":0,"userId":88})", R::SUCCESS,
       [](const Outcome&) { ExpectAccount(88, "", 0, 0); }},
      {"LINE transfer with a null user id", "transferGameDataByLine", kTransferByLine,
       R"({"resultType":0,"contractVerId":4,"encryptUserId":"pub-88","userId":null,
           "memberId":6})",
       R::API_FIALED, [](const Outcome&) { ExpectAccountKept(); }},
      {"Apple transfer with every key", "transferGameDataByApple", kTransferByApple,
       R"({"resultType":0,"contractVerId":4,"encryptUserId":"pub-88","userId":88,
           "memberId":6})",
       R::SUCCESS, [](const Outcome&) { ExpectAccount(88, "pub-88", 4, 6); }},
      {"Apple transfer with user id 0", "transferGameDataByApple", kTransferByApple,
       R"({"resultType":0,"contractVerId":4,"encryptUserId":"pub-88","userId":0,
           "memberId":6})",
       R::API_FIALED, [](const Outcome&) { ExpectAccountKept(); }},

      {"Apple link to confirm", "registerAppleAccount", kRegisterAppleAccount,
       R"({"resultType":0,"isConfirm":true})", R::SUCCESS,
       [](const Outcome& o) { EXPECT_TRUE(As<RegisterAppleAccountProtocol>(o).isConfirm); }},
      {"Apple link with a null switch", "registerAppleAccount", kRegisterAppleAccount,
       R"({"resultType":0,"isConfirm":null})", R::SUCCESS,
       [](const Outcome& o) { EXPECT_FALSE(As<RegisterAppleAccountProtocol>(o).isConfirm); }},
      {"Apple link refused", "registerAppleAccount", kRegisterAppleAccount,
       R"({"resultType":1,"resultCode":100,"isConfirm":true})", R::API_FIALED,
       [](const Outcome& o) { EXPECT_FALSE(As<RegisterAppleAccountProtocol>(o).isConfirm); }},

      {"master tables", "getMasterData", kGetMasterData,
       R"({"resultType":0,"masterVerList":[{"tableName":"mstIconList","version":5}],
           "masterDataInfo":{"mstIconList":[{"iconId":1},{"iconId":2}]}})",
       R::SUCCESS,
       [](const Outcome& o) {
         EXPECT_NE(dynamic_cast<const GetMasterDataProtocol*>(o.protocol.get()), nullptr);
         // The answer's version 5 has replaced the 2 from Reset, together with the two rows that
         // came with it.
         EXPECT_EQ(MasterVersion(), 5);
         EXPECT_EQ(MasterData::Instance().mstIconList->size(), 2u);
         EXPECT_EQ(MasterData::Instance().saveMstName(), std::vector<std::string>{"mstIconList"});
       }},
      {"master versions without tables", "getMasterData", kGetMasterData,
       R"({"resultType":0,"masterVerList":[{"tableName":"mstIconList","version":5}]})", R::SUCCESS,
       [](const Outcome&) { EXPECT_EQ(MasterVersion(), 2); }},
      {"master versions with null tables", "getMasterData", kGetMasterData,
       R"({"resultType":0,"masterVerList":[{"tableName":"mstIconList","version":5}],
           "masterDataInfo":null})",
       R::SUCCESS, [](const Outcome&) { EXPECT_EQ(MasterVersion(), 2); }},
      {"master tables refused", "getMasterData", kGetMasterData,
       R"({"resultType":1,"resultCode":100,
           "masterVerList":[{"tableName":"mstIconList","version":5}],
           "masterDataInfo":{"mstIconList":[{"iconId":1}]}})",
       R::API_FIALED,
       [](const Outcome&) {
         // Both the version and the rows must stay as Reset left them; a new version without its
         // rows would make the tables look up to date.
         EXPECT_EQ(MasterVersion(), 2);
         EXPECT_TRUE(MasterData::Instance().mstIconList->empty());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Must come before the answer is scripted and the command sent, since the request is built
    // from the state set here.
    Reset();
    Answer(c.page, c.answer);
    ASSERT_TRUE(c.send(*client_, Record()));
    const auto outcome = Run();
    // Stops the test if no outcome arrived, because the lines below dereference it.
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->result, c.result);
    c.check(*outcome);
  }
}

// The token goes out with the login request and is gone from the moment the request is built,
// whatever then becomes of the request.
TEST_F(AccountCommandTest, LoginSendsTheHeldTokenAndDropsItEvenWhenTheLoginTimesOut) {
  // The backend takes the request and never replies, so the client's own timeout has to end it.
  backend_->Script(Url("login"), FakeWebBackend::Never());
  int error = 1;
  ASSERT_TRUE(client_->Login(error, Record()));
  EXPECT_EQ(error, LoginProtocol::kErrorNone);
  // Checked before any frame is stepped, which pins the loss of the token to building the request
  // and not to sending it or to the timeout.
  EXPECT_EQ(GameData::Instance().token, "");
  EXPECT_FALSE(api::Client::isLogin());

  // Fifteen frames of 1.0 each are enough to pass the timeout; a longer limit in the client would
  // need more steps here.
  StepFrames(15, 1.0);
  ASSERT_EQ(outcomes_.size(), 1u);
  EXPECT_EQ(outcomes_[0].result, R::WWW_TIMEOUT);
  // The request still holds the old token although the user state had lost it before the first
  // frame: it was copied in before being cleared.
  EXPECT_EQ(SentRequest("login").at("token"), "token-abcdef");
  EXPECT_EQ(GameData::Instance().token, "");
}

}  // namespace
}  // namespace dobon::testing
