/*
 * Drives the downloader through whole runs against a scripted web backend, and tests its body
 * receiver alone. The fixture installs the fake backend, then creates the component and points it
 * at master data in a temporary folder. A typical test scripts an answer per address, calls Start
 * and steps the engine until the callback has pushed a Report, because finished downloads are
 * parsed and reported only as frames pass. It then compares the reports, the requests sent and the
 * tables. The two receiver tests at the end need no running engine.
 */
#include "content/down_load_json_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/master_data.h"
#include "app/rijndael_crypt.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "testing/engine_fixture.h"
#include "testing/fake_web_backend.h"
#include "testing/test_config.h"

namespace dobon::content {
namespace {

namespace json = app::json;
using engine::WebError;
using testing::FakeWebBackend;

constexpr const char* kPass = "table-pass";
// The query is part of the address, so this constant also shows that "?v=3" does not end up in the
// table name mstIdolCardList.
constexpr const char* kCards = "https://cdn.test/master/mstIdolCardList.twl?v=3";
constexpr const char* kUrls = "https://cdn.test/master/mstUrlList.twl";
constexpr const char* kUnknown = "https://cdn.test/master/mstNoSuchList.twl";
constexpr const char* kCardRows = R"([{"cardId":1,"cardName":"a"},{"cardId":2,"cardName":"b"}])";

// Must use the same pass phrase the fixture hands to SetPassKey, or the downloader could not
// decipher the body. The result of Encrypt is dereferenced unchecked, so a failed encryption is
// not reported as a test failure here.
std::string Encipher(std::string_view text) {
  return *app::RijndaelCrypt(kPass).Encrypt(text);
}

json::value UrlList(const std::vector<std::string>& urls) {
  json::array list;
  for (const std::string& url : urls) list.push_back(json::object{{"url", url}});
  return json::object{{"masterUrlList", std::move(list)}};
}

// The defaulted comparison lets a test compare the whole vector of reports, which checks their
// number and order together with their flags.
struct Report {
  bool saved;
  bool failed;
  bool operator==(const Report&) const = default;
};

class DownLoadJsonManagerTest : public testing::EngineFixture {
 protected:
  DownLoadJsonManagerTest() {
    testing::UseTestConfig();
    engine::WebBackend::Install(backend);
    master = std::make_unique<app::MasterData>(folder.path().string());
    manager = engine.CreateObject("Downloader")->AddComponent<DownLoadJsonManager>();
    manager->SetMasterData(master.get());
    manager->SetPassKey(kPass);
    // Reads the fixture's flag each time it is asked, so a test can take the network away in the
    // middle of a run.
    manager->SetReachability([this] { return reachable; });
  }
  ~DownLoadJsonManagerTest() override { engine::WebBackend::Install(nullptr); }

  // Sets the list and starts a run in one step, returning what DownLoadMaster returned. The time
  // is taken inside the callback, so it is the moment of the report and not of a later frame.
  bool Start(const std::vector<std::string>& urls) {
    EXPECT_TRUE(manager->SetMasterList(UrlList(urls)));
    return manager->DownLoadMaster([this](bool saved, bool failed) {
      reports.push_back({saved, failed});
      reportTime = engine.GetClock().UnscaledTime();
    });
  }
  // Steps until the run reports, at most `seconds`.
  void StepUntilReport(double seconds = 2) {
    // Measured in unscaled time, the clock the download time-out also uses. The loop does not step
    // at all while an earlier report is still stored, so a test that waits twice has to clear
    // `reports` in between.
    const double end = engine.GetClock().UnscaledTime() + seconds;
    while (reports.empty() && engine.GetClock().UnscaledTime() < end) engine.Step(kFrame);
  }

  testing::TempDataFolder folder;
  std::shared_ptr<FakeWebBackend> backend = std::make_shared<FakeWebBackend>();
  std::unique_ptr<app::MasterData> master;
  DownLoadJsonManager* manager = nullptr;
  bool reachable = true;
  std::vector<Report> reports;
  double reportTime = 0;
};

TEST_F(DownLoadJsonManagerTest, WithoutAnAddressListTheRunEndsAtOnce) {
  EXPECT_TRUE(manager->DownLoadMaster([this](bool s, bool f) { reports.push_back({s, f}); }));
  EXPECT_EQ(reports, (std::vector<Report>{{false, false}}));
  EXPECT_FALSE(manager->enableDownLoad);
  // Further frames show that the report made inside DownLoadMaster is not repeated by Update.
  StepFrames(3);
  EXPECT_EQ(reports.size(), 1u);
  EXPECT_TRUE(backend->sent().empty());
}

TEST_F(DownLoadJsonManagerTest, ReadsTheAddressList) {
  struct Case {
    const char* json;
    bool read;
    std::vector<std::string> urls;
  };
  // Entries without an address are skipped and the order is kept, while one member of the wrong
  // kind discards the good ones too: the list with a valid url followed by 7 yields no address.
  const Case cases[] = {
      {R"({"masterUrlList":[{"url":"https://a/x.twl"},{"url":""},{},{"url":"https://a/y"}]})",
       true,
       {"https://a/x.twl", "https://a/y"}},
      {R"({})", true, {}},
      {R"({"masterUrlList":null})", true, {}},
      {R"({"masterUrlList":[]})", true, {}},
      {R"([{"url":"https://a/x"}])", false, {}},
      {R"({"masterUrlList":{"url":"https://a/x"}})", false, {}},
      {R"({"masterUrlList":[{"url":"https://a/x"},7]})", false, {}},
      {R"({"masterUrlList":[{"url":["https://a/x"]}]})", false, {}},
  };
  for (const Case& c : cases) {
    // A leftover address makes the check strict: a refused value has to empty the list, not leave
    // the old one for the next run.
    manager->mstLists = {"https://old/z"};
    EXPECT_EQ(manager->SetMasterList(json::parse(c.json)), c.read) << c.json;
    EXPECT_EQ(manager->mstLists, c.urls) << c.json;
  }
}

TEST_F(DownLoadJsonManagerTest, TableNamesComeOnlyFromPlainWebAddresses) {
  struct Case {
    const char* address;
    std::optional<std::string> name;
  };
  // The scheme is matched without regard to case, the query and fragment are cut off, and ".twl"
  // is optional. ".." is refused although "." is an allowed character, and "%2F" is refused
  // because "%" is not one.
  const Case cases[] = {
      {"https://cdn.test/master/mstIdolCardList.twl", "mstIdolCardList"},
      {"HTTP://cdn.test/mstUrlList.twl?v=3#top", "mstUrlList"},
      {"https://cdn.test/a/mstIconList", "mstIconList"},
      {"ftp://cdn.test/mstUrlList.twl", std::nullopt},
      {"file:///etc/mstUrlList.twl", std::nullopt},
      {"https:///mstUrlList.twl", std::nullopt},
      {"https://cdn.test", std::nullopt},
      {"https://cdn.test/", std::nullopt},
      {"https://cdn.test/a/..", std::nullopt},
      {"https://cdn.test/a/..%2F..%2Fsecret", std::nullopt},
      {"https://cdn.test/a\\..\\b.twl", std::nullopt},
      {"https://cdn.test/a b.twl", std::nullopt},
      {"https://cdn.test/a\nb.twl", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DownLoadJsonManager::TableNameOf(c.address), c.name) << c.address;
  }
}

TEST_F(DownLoadJsonManagerTest, TakesTheTablesInAndMarksThemForSaving) {
  // The body arrives in small pieces over several frames.
  auto cards = FakeWebBackend::Ok(Encipher(kCardRows));
  // The plain rows alone are 57 characters, so pieces of 16 split the body and the text has to be
  // joined before it can be deciphered.
  cards.chunkSize = 16;
  backend->Script(kCards, cards);
  // This body is not enciphered, yet the run succeeds, because a table the master data does not
  // know is never parsed.
  backend->Script(kUnknown, FakeWebBackend::Ok("anything at all", 2));
  // A second address for a table already listed is not fetched.
  ASSERT_TRUE(Start({kCards, kUnknown, "https://other.test/mstIdolCardList.twl"}));
  // Three addresses give two requests: the first and the third both name mstIdolCardList, and the
  // first one listed wins.
  ASSERT_EQ(backend->sent().size(), 2u);
  EXPECT_EQ(backend->sent()[0].spec.method, engine::WebMethod::kGet);
  // Starting a run uses the list up, so the next run needs a new SetMasterList.
  EXPECT_TRUE(manager->mstLists.empty());

  StepUntilReport();
  EXPECT_EQ(reports, (std::vector<Report>{{true, false}}));
  EXPECT_FALSE(manager->enableDownLoad);
  ASSERT_EQ(master->mstIdolCardList->size(), 2u);
  EXPECT_EQ(master->saveMstName(), std::vector<std::string>{"mstIdolCardList"});
  StepFrames(3);
  EXPECT_EQ(reports.size(), 1u);
}

TEST_F(DownLoadJsonManagerTest, AnUnknownTableCountsAsTakenIn) {
  backend->Script(kUnknown, FakeWebBackend::Ok("anything at all"));
  ASSERT_TRUE(Start({kUnknown}));
  StepUntilReport();
  EXPECT_EQ(reports, (std::vector<Report>{{true, false}}));
  // `saved` reports that a table was taken in, not that there is something to write: here it is
  // true with no table marked.
  EXPECT_TRUE(master->saveMstName().empty());
}

TEST_F(DownLoadJsonManagerTest, AFailureStopsTheRunAndCancelsTheRest) {
  struct Case {
    const char* what;
    std::vector<std::string> urls;
    FakeWebBackend::Answer cards;
    // Runs after the first frame of the run, to change conditions while downloads are in flight.
    std::function<void()> during = nullptr;
    double after = 0;  // the report comes no earlier than this
  };
  // The second download never answers, so a run that waited for it would not report in time. "not
  // a table" is valid JSON that deciphers well but is an object where the rows need an array.
  const Case cases[] = {
      {"HTTP error", {kCards, kUrls}, FakeWebBackend::Status(404)},
      {"network error", {kCards, kUrls}, FakeWebBackend::Fail(WebError::kNetwork)},
      {"not cipher text", {kCards, kUrls}, FakeWebBackend::Ok("%%%not base64%%%")},
      {"not JSON", {kCards, kUrls}, FakeWebBackend::Ok(Encipher("{cards"))},
      {"not a table", {kCards, kUrls}, FakeWebBackend::Ok(Encipher(R"({"cardId":1})"))},
      {"time-out", {kCards, kUrls}, FakeWebBackend::Never(), nullptr, 60},
      {"network gone", {kCards, kUrls}, FakeWebBackend::Never(), [this] { reachable = false; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reports.clear();
    reachable = true;
    backend->Script(kCards, c.cards);
    backend->Script(kUrls, FakeWebBackend::Never());
    // The backend keeps its requests across the cases, so only the difference belongs to this run.
    const std::size_t before = backend->sent().size();
    const double start = engine.GetClock().UnscaledTime();
    ASSERT_TRUE(Start(c.urls));
    EXPECT_EQ(backend->sent().size() - before, 2u);
    engine.Step(kFrame);
    if (c.during) c.during();
    // One second more than the 60 s time-out, so that case can still report within the limit.
    StepUntilReport(61);
    EXPECT_EQ(reports, (std::vector<Report>{{false, true}}));
    // The small tolerance absorbs rounding in the summed frame times. With the upper bound, the
    // time-out has to report between 60 and 60.5 s, and the other cases within half a second.
    EXPECT_GE(reportTime - start, c.after - 1e-6);
    EXPECT_LT(reportTime - start, c.after + 0.5);
    EXPECT_EQ(backend->running(), 0u);
    EXPECT_TRUE(manager->downloadMasters.empty());
    // A table that did not take its body keeps its records and is not written.
    EXPECT_TRUE(master->mstIdolCardList->empty());
    EXPECT_TRUE(master->saveMstName().empty());
    StepFrames(2);
    EXPECT_EQ(reports.size(), 1u);
  }
}

TEST_F(DownLoadJsonManagerTest, AListWithARefusedAddressIsNotFetched) {
  backend->Script(kCards, FakeWebBackend::Ok(Encipher(kCardRows)));
  // The start itself succeeds; the refusal comes as a failed report. The good address ahead of it
  // is not fetched either.
  ASSERT_TRUE(Start({kCards, "file:///etc/passwd"}));
  EXPECT_TRUE(backend->sent().empty());
  StepUntilReport();
  EXPECT_EQ(reports, (std::vector<Report>{{false, true}}));
}

TEST_F(DownLoadJsonManagerTest, OneRunAtATimeAndTheCallbackMayStartTheNext) {
  backend->Script(kCards, FakeWebBackend::Ok(Encipher(kCardRows)));
  backend->Script(kUnknown, FakeWebBackend::Ok("x"));
  ASSERT_TRUE(manager->SetMasterList(UrlList({kCards})));
  ASSERT_TRUE(manager->DownLoadMaster([this](bool saved, bool failed) {
    reports.push_back({saved, failed});
    // Works only if the first run is fully ended before its callback is called; otherwise this
    // start would be turned away as a second run.
    EXPECT_TRUE(Start({kUnknown}));
  }));
  EXPECT_FALSE(manager->DownLoadMaster([this](bool, bool) { reports.push_back({false, false}); }));
  StepUntilReport();
  // Drops the first run's report so that the next wait really steps until the second one.
  reports.erase(reports.begin());
  StepUntilReport();
  EXPECT_EQ(reports, (std::vector<Report>{{true, false}}));
  EXPECT_EQ(backend->sent().size(), 2u);
}

TEST_F(DownLoadJsonManagerTest, NothingReachesADestroyedDownloader) {
  backend->Script(kCards, FakeWebBackend::Ok(Encipher(kCardRows)));
  ASSERT_TRUE(Start({kCards}));
  StepFrames(1);  // the download finishes; its parse waits for the next frame
  // Makes sure a parse is pending at this point; without it, the checks after the destruction
  // would prove nothing.
  ASSERT_EQ(manager->setMstLists, std::vector<std::string>{"mstIdolCardList"});
  engine::Destroy(&manager->Owner());
  StepFrames(3);
  EXPECT_TRUE(reports.empty());
  EXPECT_TRUE(master->mstIdolCardList->empty());
}

TEST(JsonFileDownloadHandler, TakesOnlyWhatFitsAndKeepsItAfterClosing) {
  JsonFileDownloadHandler handler;
  // The second argument is the number of valid bytes: 3 of "abcdef" are taken, 0 is accepted as an
  // empty piece, and a count above the data's size or below zero is refused without changing the
  // text.
  EXPECT_TRUE(handler.ReceiveData("abcdef", 3));
  EXPECT_TRUE(handler.ReceiveData("de", 0));
  EXPECT_FALSE(handler.ReceiveData("xy", 3));
  EXPECT_FALSE(handler.ReceiveData("xy", -1));
  EXPECT_EQ(handler.GetText(), "abc");
  EXPECT_EQ(handler.offset, 3);

  handler.ReceiveContentLength(10);
  handler.ReceiveContentLength(-1);
  // Neither -1 nor 2^40 replaces the announced length, which stays 10.
  handler.ReceiveContentLength(std::int64_t{1} << 40);
  EXPECT_EQ(handler.length, 10);

  // Two more bytes would bring the offset to 2147483648, one past the 32-bit maximum, so the piece
  // is refused.
  handler.offset = std::numeric_limits<std::int32_t>::max() - 1;
  EXPECT_FALSE(handler.ReceiveData("xy", 2));
  handler.offset = 3;

  handler.CompleteContent();
  EXPECT_FALSE(handler.ReceiveData("g", 1));
  EXPECT_EQ(handler.GetText(), "abc");
}

TEST(JsonFileDownloadHandler, ReceivesALargeBodyInBufferSizedPieces) {
  auto backend = std::make_shared<FakeWebBackend>();
  // Two full buffers and 5 bytes over, so the body cannot fit in fewer than three buffer-sized
  // pieces.
  const std::string body(JsonFileDownloadHandler::kReceiveBufferSize * 2 + 5, 'z');
  backend->Script("https://cdn.test/big", FakeWebBackend::Ok(body));
  auto request = engine::WebRequest::Get("https://cdn.test/big");
  auto handler = JsonFileDownloadHandler::Attach(*request);
  ASSERT_TRUE(request->Send(backend));
  backend->Poll();
  ASSERT_TRUE(request->isDone());
  EXPECT_EQ(request->errorKind(), WebError::kNone);
  EXPECT_EQ(handler->GetText(), body);
}

}  // namespace
}  // namespace dobon::content
