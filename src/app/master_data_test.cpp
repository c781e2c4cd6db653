/*
 * Runs the master tables against real cache files in a temporary folder, with the real worker but
 * a queue in place of the main thread. ApplyAndSave goes through a whole cycle of answer, worker
 * and last step. Tests that need something to happen between the worker's write and the version
 * list call ParseJSON, Save and RunNext separately. Building a second MasterData on the same
 * folder plays the part of the next start of the program.
 */
#include "app/master_data.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>

#include "app/utility.h"
#include "testing/test_config.h"

namespace dobon::app {
namespace {

namespace fs = std::filesystem;

// The same names in the same order as ClearMaster registers them. The first test compares them
// index by index, so a table added or moved there must be added or moved here too.
const char* const kTables[] = {
    "mstSecretQuestionList",
    "mstUrlList",
    "mstIconList",
    "mstPushNotificationList",
    "mstIdolMemberList",
    "mstIdolCardList",
    "mstIdolCardLevelUpList",
    "mstSyogoList",
    "mstStampList",
    "mstCoinUpTicketList",
    "mstCardExpUpTicketList",
    "mstMissionList",
    "mstIdolMessageWordList",
    "mstIdolMessageWordTypeList",
    "mstTalentList",
    "mstIdolIntimacyLvList",
    "mstCyalumeList",
    "mstSupportGoodsList",
    "mstSupportGoodsComboBonusList",
    "mstSupportGoodsneedEvCntList",
    "mstRareIconLevelList",
};

// Stands in for the main thread: the worker's last step waits here until the test runs it.
class FakeMainThread {
 public:
  // Called on the worker's thread while the test waits in RunNext, hence the lock and the
  // notification.
  bool Post(std::function<void()> fn) {
    std::lock_guard lock(mutex_);
    steps_.push_back(std::move(fn));
    cv_.notify_all();
    return true;
  }
  // Runs the next posted step; false when none came within the time.
  bool RunNext(std::chrono::milliseconds wait = std::chrono::seconds(10)) {
    std::function<void()> step;
    {
      std::unique_lock lock(mutex_);
      // The condition is checked before any waiting, so a wait of 0 still takes a step that is
      // already queued and returns false only when the queue is empty.
      if (!cv_.wait_for(lock, wait, [&] { return !steps_.empty(); })) return false;
      step = std::move(steps_.front());
      steps_.pop_front();
    }
    // Run after the lock is released: the mutex is not recursive, so a step that posted another
    // one would otherwise block itself.
    step();
    return true;
  }

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  std::deque<std::function<void()>> steps_;
};

class MasterDataTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::UseTestConfig(); }

  std::string Dir() const { return folder.path().string(); }
  std::string File(const std::string& name) const { return (folder.path() / name).string(); }
  // The poster keeps a pointer to the fixture, and the worker may still post while the master data
  // is being destroyed. Objects made here must therefore go before the fixture does, as the tests'
  // local variables do.
  std::unique_ptr<MasterData> Make() {
    auto data = std::make_unique<MasterData>(Dir());
    data->SetMainThreadPoster(
        [this](std::function<void()> fn) { return main.Post(std::move(fn)); });
    return data;
  }
  // Applies an answer and saves it through the worker and the main-thread step.
  void ApplyAndSave(MasterData& data, std::string_view answer) {
    // ASSERT macros need a function returning void, and a failure here leaves only this helper,
    // not the test that called it.
    ASSERT_TRUE(data.ParseJSON(json::parse(answer)));
    data.Save();
    ASSERT_TRUE(main.RunNext());
  }
  std::vector<std::int32_t> Versions(const MasterData& data) {
    std::vector<std::int32_t> v;
    for (const auto& e : data.masterVerList()) v.push_back(e.version);
    return v;
  }

  testing::TempDataFolder folder;
  FakeMainThread main;
};

// Shows both accepted forms of a table: a bare array, and an object that holds the array under the
// table's own name. In the cache both end up as a bare array. Tests that apply this answer expect
// the versions 3 and 2, in that order.
constexpr std::string_view kAnswer = R"({
  "masterVerList":[{"tableName":"mstIdolCardList","version":3},{"tableName":"mstUrlList","version":2}],
  "masterDataInfo":{
    "mstIdolCardList":[{"cardId":1,"cardName":"a"},{"cardId":2,"cardName":"b"}],
    "mstUrlList":{"mstUrlList":[{"urlType":100,"url":"https://cdn/"}]}}})";

TEST_F(MasterDataTest, TablesAreRegisteredInTableOrder) {
  auto data = Make();
  ASSERT_EQ(data->mstList().size(), std::size(kTables));
  for (std::size_t i = 0; i < std::size(kTables); ++i) {
    EXPECT_EQ(data->mstList()[i]->Name(), kTables[i]);
    EXPECT_EQ(data->Get(kTables[i]), data->mstList()[i]);
  }
  EXPECT_EQ(data->Get("mstNoSuchList"), nullptr);
  // Index 5 is mstIdolCardList. This ties the typed field to the registered object: both must be
  // the same table, or an answer would fill one while screens read the other.
  EXPECT_EQ(data->Get(kTables[5]).get(), data->mstIdolCardList.get());
}

TEST_F(MasterDataTest, FirstStartHasEmptyTablesAndAnEmptyVersionList) {
  auto data = Make();
  EXPECT_TRUE(data->masterVerList().empty());
  EXPECT_TRUE(data->mstIdolCardList->empty());
  json::object request;
  // With no versions the key is still sent, holding an empty array.
  data->SetVersionList(request);
  EXPECT_EQ(json::serialize(request), R"({"masterVerList":[]})");
}

TEST_F(MasterDataTest, CacheRoundTrip) {
  {
    auto data = Make();
    ApplyAndSave(*data, kAnswer);
    EXPECT_TRUE(data->saveMstName().empty());
    EXPECT_EQ(data->mstUrlList->GetAssetBundleUrl(), "https://cdn/");
  }
  EXPECT_TRUE(Utility::ExistsFile(File("mstIdolCardList")));
  EXPECT_FALSE(Utility::ExistsFile(File("mstIconList")));
  // The files are enciphered: the plain text holds the table as sent.
  EXPECT_EQ(Utility::LoadCFile(File("mstIdolCardList"), false)->find("cardName"),
            std::string::npos);
  EXPECT_EQ(*Utility::LoadCFile(File("mstUrlList"), true),
            R"([{"urlType":100,"url":"https://cdn/"}])");

  // Every table but the two written has no file, so the versions go to 0 on the next start...
  auto partial = Make();
  EXPECT_EQ(partial->mstIdolCardList->FindByCardId(2)->cardName, "b");
  EXPECT_EQ(Versions(*partial), (std::vector<std::int32_t>{0, 0}));

  // ...and stay when every table has its file.
  for (const char* name : kTables) {
    if (!Utility::ExistsFile(File(name))) Utility::SaveCFile(File(name), "[]", true);
  }
  auto full = Make();
  // The constructor drops the result of its own Load, so the test loads a second time to see it.
  // That reads the version file again as well.
  EXPECT_TRUE(full->Load());
  EXPECT_EQ(Versions(*full), (std::vector<std::int32_t>{3, 2}));
  EXPECT_EQ(full->masterVerList()[0].tableName, "mstIdolCardList");
  json::object request;
  full->SetVersionList(request);
  EXPECT_EQ(json::serialize(request),
            R"({"masterVerList":[{"tableName":"mstIdolCardList","version":3},)"
            R"({"tableName":"mstUrlList","version":2}]})");
}

// 1e999 does not fit a double. The record reads it as cardId 0 and the file gets null, which
// parses again at the next start. Were the written text unreadable, the table would fail to load
// and version 4 would fall to 0.
TEST_F(MasterDataTest, ANumberBeyondRangeIsCachedAsNullSoTheCacheStillLoads) {
  {
    auto data = Make();
    ApplyAndSave(*data, R"({"masterVerList":[{"tableName":"mstIdolCardList","version":4}],
      "masterDataInfo":{"mstIdolCardList":[{"cardId":1e999,"cardName":"a"},
                                           {"cardId":2,"cardName":"b"}]}})");
    EXPECT_EQ(data->mstIdolCardList->size(), 2u);
    EXPECT_EQ((*data->mstIdolCardList)[0]->cardId, 0);
  }
  EXPECT_EQ(*Utility::LoadCFile(File("mstIdolCardList"), true),
            R"([{"cardId":null,"cardName":"a"},{"cardId":2,"cardName":"b"}])");
  for (const char* name : kTables) {
    if (!Utility::ExistsFile(File(name))) Utility::SaveCFile(File(name), "[]", true);
  }
  auto next = Make();
  EXPECT_TRUE(next->Load());
  EXPECT_EQ(Versions(*next), (std::vector<std::int32_t>{4}));
  EXPECT_EQ(next->mstIdolCardList->FindByCardId(2)->cardName, "b");
}

TEST_F(MasterDataTest, OpeningAnotherFolderForgetsTheTablesAndReadsThatCache) {
  auto data = Make();
  ApplyAndSave(*data, kAnswer);
  testing::TempDataFolder other;
  EXPECT_FALSE(data->Open(other.path().string()));  // nothing cached there
  EXPECT_TRUE(data->mstIdolCardList->empty());
  EXPECT_EQ(data->localPath(), other.path().string());
  // The result is left unchecked because it is false here too: only two of the tables have a file.
  // Those two are filled all the same.
  data->Open(Dir());
  EXPECT_EQ(data->mstIdolCardList->FindByCardId(2)->cardName, "b");
}

TEST_F(MasterDataTest, ADamagedOrDeletedTableFileResetsEveryVersion) {
  // Every table needs a readable file first, otherwise the versions would be 0 before any damage
  // is done. ApplyAndSave then replaces two of these empty lists and writes the versions 3 and 2.
  for (const char* name : kTables) Utility::SaveCFile(File(name), "[]", true);
  {
    auto data = Make();
    ApplyAndSave(*data, kAnswer);
  }
  ASSERT_EQ(Versions(*Make()), (std::vector<std::int32_t>{3, 2}));

  // Each entry makes the load fail at a different point: no file, text that is not JSON, JSON that
  // is not a list, and a valid list stored without the cipher.
  const std::function<void()> damages[] = {
      [&] { Utility::DeleteFile(File("mstSyogoList")); },
      [&] { Utility::SaveCFile(File("mstSyogoList"), "not json", true); },
      [&] { Utility::SaveCFile(File("mstSyogoList"), R"({"a":1})", true); },
      [&] { Utility::SaveCFile(File("mstSyogoList"), "[]", false); },  // not enciphered
  };
  for (const auto& damage : damages) {
    damage();
    auto data = Make();
    EXPECT_EQ(Versions(*data), (std::vector<std::int32_t>{0, 0}));
    EXPECT_EQ(data->mstIdolCardList->size(), 2u);  // the other tables still load
    // Restoring the one file is enough to bring 3 and 2 back. The reset to 0 happened only in
    // memory, and the version file on disk was never rewritten.
    Utility::SaveCFile(File("mstSyogoList"), "[]", true);
    ASSERT_EQ(Versions(*Make()), (std::vector<std::int32_t>{3, 2}));
  }
}

TEST_F(MasterDataTest, AMemberThatIsNotAListIsNeitherMarkedNorWritten) {
  auto data = Make();
  ApplyAndSave(*data, kAnswer);
  // An object without the list and a null are refused, while an empty array is a valid table and
  // gets marked.
  ASSERT_TRUE(data->ParseJSON(json::parse(
      R"({"masterDataInfo":{"mstIdolCardList":{"cardId":9},"mstUrlList":null,"mstIconList":[]}})")));
  EXPECT_EQ(data->saveMstName(), (std::vector<std::string>{"mstIconList"}));
  EXPECT_EQ(data->mstIdolCardList->size(), 2u);
  data->Save();
  ASSERT_TRUE(main.RunNext());
  // A fresh start reads the two cards from disk, which shows that the refused member did not reach
  // the file either.
  EXPECT_EQ(Make()->mstIdolCardList->size(), 2u);
}

TEST_F(MasterDataTest, FileNamesComeOnlyFromRegisteredTables) {
  auto data = Make();
  // Both ways to a mark are tried. ParseJSON looks up the names of registered tables in the
  // answer, so the other two keys are never visited; AddSaveMstList asks Get, which finds no such
  // table.
  ASSERT_TRUE(data->ParseJSON(json::parse(
      R"({"masterDataInfo":{"../escape":[{"a":1}],"mstOther":[],"mstIconList":[{"iconId":1}]}})")));
  data->AddSaveMstList("../../etc/x");
  data->AddSaveMstList("mstIconList");
  EXPECT_EQ(data->saveMstName(), (std::vector<std::string>{"mstIconList"}));
  data->Save();
  ASSERT_TRUE(main.RunNext());
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder.path())) {
    names.push_back(entry.path().filename().string());
  }
  // A directory is listed in no fixed order, so the names are sorted before the comparison.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"masterVerList", "mstIconList"}));
}

TEST_F(MasterDataTest, ATableNamedTwiceIsWrittenOnce) {
  auto data = Make();
  ASSERT_TRUE(data->ParseJSON(json::parse(R"({"masterDataInfo":{"mstIconList":[{"iconId":1}]}})")));
  // The second answer replaces the records but finds the name already listed, so one file is
  // written and it holds iconId 2.
  ASSERT_TRUE(data->ParseJSON(json::parse(R"({"masterDataInfo":{"mstIconList":[{"iconId":2}]}})")));
  EXPECT_EQ(data->saveMstName().size(), 1u);
  data->Save();
  ASSERT_TRUE(main.RunNext());
  EXPECT_EQ(Make()->mstIconList->FindById(2)->iconId, 2);
}

TEST_F(MasterDataTest, AnswersWithoutTablesOrVersionsChangeNothingElse) {
  auto data = Make();
  ApplyAndSave(*data, kAnswer);
  EXPECT_TRUE(data->ParseJSON(nullptr));
  // Neither value has the expected type: a version list that is no array leaves the old one
  // standing, and a null "masterDataInfo" touches no table.
  EXPECT_TRUE(data->ParseJSON(json::parse(R"({"masterVerList":{"x":1},"masterDataInfo":null})")));
  EXPECT_EQ(Versions(*data), (std::vector<std::int32_t>{3, 2}));
  // An array does replace the whole list, element by element. The first has no name and version 4,
  // the second is no object and keeps the defaults, which gives the versions 4 and 0.
  EXPECT_TRUE(data->ParseJSON(json::parse(R"({"masterVerList":[{"version":4},"x"]})")));
  ASSERT_EQ(data->masterVerList().size(), 2u);
  EXPECT_EQ(data->masterVerList()[0].tableName, "");
  EXPECT_EQ(Versions(*data), (std::vector<std::int32_t>{4, 0}));
  EXPECT_EQ(data->mstIdolCardList->size(), 2u);
}

TEST_F(MasterDataTest, TheWorkerWritesTheTablesAsTheyWereWhenTheSaveBegan) {
  auto data = Make();
  ASSERT_TRUE(data->ParseJSON(json::parse(kAnswer)));
  // The marks copied here are 1 for mstUrlList and 2 for mstIdolCardList, following table order.
  // The next answer marks the cards with 3, so the last step drops the first name and keeps the
  // second.
  data->Save();
  // A later answer changes a table and the versions before the worker's step comes back.
  ASSERT_TRUE(
      data->ParseJSON(json::parse(R"({"masterVerList":[{"tableName":"mstIdolCardList","version":4}],
      "masterDataInfo":{"mstIdolCardList":[{"cardId":5}]}})")));
  ASSERT_TRUE(main.RunNext());
  // Still marked for the next save, and the version file holds the versions of what was written.
  EXPECT_EQ(data->saveMstName(), (std::vector<std::string>{"mstIdolCardList"}));
  auto versions = json::parse(*Utility::LoadCFile(File("masterVerList"), true));
  EXPECT_EQ(versions.at("masterVerList").at(0).at("version").as_int64(), 3);
  EXPECT_EQ(*Utility::LoadCFile(File("mstIdolCardList"), true),
            R"([{"cardId":1,"cardName":"a"},{"cardId":2,"cardName":"b"}])");
  // With no further mark in between, the second save copies serial 3, finds it unchanged and
  // clears the list.
  data->Save();
  ASSERT_TRUE(main.RunNext());
  EXPECT_TRUE(data->saveMstName().empty());
}

// Saves are written one after the other: a long save begun first never lands over a short
// one begun after it, so the version file always describes the tables on disk.
TEST_F(MasterDataTest, SavesAreWrittenInTheOrderTheyBegan) {
  auto data = Make();
  std::string big = R"({"masterVerList":[{"tableName":"mstIdolCardList","version":3}],
      "masterDataInfo":{"mstIdolCardList":[)";
  // 20000 records make the first write far longer than the second, so writes running side by side
  // would be likely to finish in the wrong order.
  for (int i = 1; i <= 20000; ++i) {
    big += (i > 1 ? "," : "") + std::string(R"({"cardId":)") + std::to_string(i) + "}";
  }
  big += "]}}";
  ASSERT_TRUE(data->ParseJSON(json::parse(big)));
  data->Save();
  ASSERT_TRUE(
      data->ParseJSON(json::parse(R"({"masterVerList":[{"tableName":"mstIdolCardList","version":4}],
      "masterDataInfo":{"mstIdolCardList":[{"cardId":7}]}})")));
  data->Save();
  // Each save posts its own last step. The first writes version 3 and the second replaces it with
  // 4, so both must run before the file is read.
  ASSERT_TRUE(main.RunNext());
  ASSERT_TRUE(main.RunNext());
  auto versions = json::parse(*Utility::LoadCFile(File("masterVerList"), true));
  EXPECT_EQ(versions.at("masterVerList").at(0).at("version").as_int64(), 4);
  EXPECT_EQ(*Utility::LoadCFile(File("mstIdolCardList"), true), R"([{"cardId":7}])");
}

TEST_F(MasterDataTest, ASaveFinishingAfterAClearWritesNoVersions) {
  auto data = Make();
  ASSERT_TRUE(data->ParseJSON(json::parse(kAnswer)));
  data->Save();
  data->Clear();  // result code 302, or a failed device key
  // True means only that a step ran. It finds a newer generation than the one it was given and
  // returns before FinishSave.
  ASSERT_TRUE(main.RunNext());
  EXPECT_FALSE(Utility::ExistsFile(File("masterVerList")));
  EXPECT_TRUE(data->masterVerList().empty());

  // A master data that is gone by then is not reached.
  ASSERT_TRUE(data->ParseJSON(json::parse(kAnswer)));
  data->Save();
  // Destruction joins the worker, which still writes the tables and posts its step. When that step
  // runs, its weak_ptr can no longer be locked.
  data.reset();
  ASSERT_TRUE(main.RunNext());
  EXPECT_FALSE(Utility::ExistsFile(File("masterVerList")));
}

TEST_F(MasterDataTest, AFailedWriteKeepsTheMarksAndTheOldVersionFile) {
  auto data = Make();
  ApplyAndSave(*data, kAnswer);
  const std::string before = *Utility::LoadCFile(File("masterVerList"), true);
  // The empty version list is deliberate: it differs from the stored one, so a version file
  // written by mistake would show up in the comparison with `before`.
  ASSERT_TRUE(
      data->ParseJSON(json::parse(R"({"masterVerList":[],"masterDataInfo":{"mstIconList":[]}})")));
  // A directory under the table's name blocks the write and does not count as a file, so the
  // worker stops before posting.
  fs::create_directory(File("mstIconList"));  // the table's file cannot be written
  data->Save();
  // Once this returns the worker is through with the save, so a step would already be queued and a
  // wait of 0 is conclusive.
  data->WaitForSaves();
  EXPECT_FALSE(main.RunNext(std::chrono::milliseconds(0))) << "nothing is posted";
  EXPECT_EQ(data->saveMstName(), (std::vector<std::string>{"mstIconList"}));
  EXPECT_EQ(*Utility::LoadCFile(File("masterVerList"), true), before);
}

TEST_F(MasterDataTest, DeleteRemovesTheCacheFilesOnly) {
  auto data = Make();
  ApplyAndSave(*data, kAnswer);
  // The name does not begin with "mst", so the pattern in Delete must pass it over.
  Utility::SaveCFile(File("other"), "x", false);
  data->Delete();
  EXPECT_TRUE(data->mstIdolCardList->empty());
  EXPECT_TRUE(data->masterVerList().empty());
  EXPECT_FALSE(Utility::ExistsFile(File("mstIdolCardList")));
  EXPECT_FALSE(Utility::ExistsFile(File("masterVerList")));
  EXPECT_TRUE(Utility::ExistsFile(File("other")));
  // The folder was never created. Loading and deleting there must both get by without throwing.
  MasterData missing((folder.path() / "nowhere").string());
  missing.Delete();
}

TEST_F(MasterDataTest, ClearMakesNewTablesAndKeepsFiles) {
  auto data = Make();
  ApplyAndSave(*data, kAnswer);
  // Holding the old table also keeps its address in use, so the new one cannot be placed there and
  // the comparison of pointers means something.
  auto cards = data->mstIdolCardList;
  data->Clear();
  EXPECT_NE(data->mstIdolCardList, cards);
  EXPECT_EQ(cards->size(), 2u);
  EXPECT_TRUE(data->mstIdolCardList->empty());
  EXPECT_TRUE(Utility::ExistsFile(File("mstIdolCardList")));
}

}  // namespace
}  // namespace dobon::app
