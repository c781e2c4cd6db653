/*
 * Prepares oversized test data in two places: a catalogue on disk and rows in a running server's
 * store. MakeRichCatalogue copies the test catalogue and then lets one helper per file pad or
 * replace its content, stopping at the first that fails. The remaining entry points take a
 * TestGameServer and do their store work inside WithStore, two of them looking up cards in that
 * server's own catalogue. The JSON helpers share one pattern: read the file, walk down by pointers
 * that may be null, change the tree in place and write it back.
 */
#include "testing/tour/rich_content.h"

#include <boost/json.hpp>
#include <fstream>
#include <sstream>
#include <string>

#include "testing/game_server/catalogue.h"
#include "testing/game_server/store.h"
#include "testing/test_game_server.h"

namespace dobon::testing {
namespace {

namespace json = boost::json;
namespace fs = std::filesystem;

// Notices, events, missions and cards are totals to reach, not amounts to add: their loops start
// after what is already there, so a source that has outgrown its total gets nothing more. kFriends
// is a plain amount.
constexpr int kNotices = 12;
constexpr int kEvents = 10;
constexpr int kRegularMissions = 24;
constexpr int kCards = 60;
constexpr int kFriends = 30;
// Ten short of the box's limit of 100 warns that it is close to full.
constexpr int kNearlyFullPresents = 95;

std::optional<json::value> ReadJson(const fs::path& file) {
  // A file that cannot be opened leaves the stream in a failed state, which the check after
  // parsing turns into nullopt. An empty file ends the same way, because an empty text is not
  // valid JSON.
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  boost::system::error_code ec;
  json::value value = json::parse(text.str(), ec);
  if (ec || !in) return std::nullopt;
  return value;
}

bool Write(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

// The pointer leads into the caller's value, so the value must outlive it. Null stands for a wrong
// type, which lets the callers chain lookups and test just the last one.
json::object* ObjectIn(json::value& value) {
  return value.is_object() ? &value.as_object() : nullptr;
}

json::array* ArrayAt(json::object& object, std::string_view key) {
  auto it = object.find(key);
  // A missing key and a key that holds something other than an array both give null, so a caller
  // sees one kind of failure.
  return it != object.end() && it->value().is_array() ? &it->value().as_array() : nullptr;
}

bool EnrichNews(const fs::path& file) {
  auto news = ReadJson(file);
  json::object* root = news ? ObjectIn(*news) : nullptr;
  json::array* notices = root ? ArrayAt(*root, "mstNoticeList") : nullptr;
  json::array* events = root ? ArrayAt(*root, "mstEventNoticeList") : nullptr;
  // Both lists are found before either is changed, so a file with just one of them is left as it
  // was.
  if (!notices || !events) return false;
  // Numbering goes on from the list's length: with 3 notices present, ids 4 to 12 are added as
  // noticeId 104 to 112. The id is also the day of the month, padded to two digits (4 gives
  // 2026/11/04), so kNotices must stay within the days of November.
  for (int id = static_cast<int>(notices->size()) + 1; id <= kNotices; ++id) {
    notices->push_back(json::object{
        {"noticeId", 100 + id},
        {"title", "お知らせ その" + std::to_string(id)},
        {"body", "第" + std::to_string(id) +
                     "回のお知らせです。詳しくは https://example.com/news/" + std::to_string(id) +
                     " をご覧ください。"},
        {"imageUrl", ""},
        {"postingBeginDt",
         "2026/11/" + std::string(id < 10 ? "0" : "") + std::to_string(id) + " 12:00"}});
  }
  for (int id = static_cast<int>(events->size()) + 1; id <= kEvents; ++id) {
    events->push_back(json::object{{"eventId", 100 + id},
                                   {"noticeId", 100 + id},
                                   {"title", "第" + std::to_string(id) + "回テストイベント"},
                                   {"body", "ポイントを集めて報酬を手に入れよう。"},
                                   {"imageUrl", ""},
                                   {"dispDt", "12/01〜12/31"}});
  }
  return Write(file, json::serialize(*news));
}

bool EnrichMissions(const fs::path& file) {
  auto table = ReadJson(file);
  json::object* root = table ? ObjectIn(*table) : nullptr;
  json::array* records = root ? ArrayAt(*root, "records") : nullptr;
  if (!records) return false;
  // Missions of other types share the table but do not count towards the total, so the list's size
  // cannot be used here.
  int regular = 0;
  for (const json::value& r : *records)
    if (r.is_object() && r.as_object().contains("missionType") &&
        r.as_object().at("missionType") == 1)
      ++regular;
  // With 5 regular missions present, n runs from 6 to 24. Mission 206 then asks for 12 plays and
  // rewards 300, so names, goals and rewards differ from row to row.
  for (int n = regular + 1; n <= kRegularMissions; ++n) {
    records->push_back(
        json::object{{"missionId", 200 + n},
                     {"missionName", std::to_string(n * 2) + "回あそぶ"},
                     {"missionType", 1},
                     {"clearType", 1},
                     {"clearParam1", n * 2},
                     {"clearParam2", 0},
                     {"clearParam3", 0},
                     {"rewardType", 20},
                     {"rewardId", 0},
                     {"rewardCnt", 50 * n},
                     {"description", "シングルプレイで" + std::to_string(n * 2) + "回あそぶ"}});
  }
  // The app keeps master tables by version: a new one is fetched afresh.
  (*root)["version"] = json::value_to<std::int64_t>(root->at("version")) + 1;
  return Write(file, json::serialize(*table));
}

bool WriteLongTerms(const fs::path& file) {
  // The text replaces the copied one completely. Each article ends in a line break, which makes at
  // least 60 lines however wide the view is.
  std::string text = "利用規約（テスト用）\n\n";
  for (int article = 1; article <= 60; ++article)
    text += "第" + std::to_string(article) + "条 この条文はテスト用の長い規約の" +
            std::to_string(article) +
            "番目です。利用者はこのサーバーのデータが予告なく消えることに同意します。\n";
  return Write(file, text);
}

// Every member's newest message too long for the header's balloon, which then offers its full text.
bool WriteLongMessages(const fs::path& file) {
  std::string words;
  // Thirty word ids from 1 to 6 in rotation, joined by bars: 1|2|3|4|5|6|1 and so on. The first
  // has no bar before it, so no empty id appears.
  for (int n = 0; n < 30; ++n) words += (n ? "|" : "") + std::to_string(1 + n % 6);
  json::array messages;
  for (int member = 1; member <= 9; ++member)
    messages.push_back(json::object{{"messageId", 1000 + member},
                                    {"memberId", member},
                                    {"wordIds", words},
                                    {"postDt", "2026/12/01 10:00:00"},
                                    {"goodCnt", member}});
  return Write(file, json::serialize(json::object{{"messages", std::move(messages)}}));
}

// The single draw of the first group comes with a bonus of coins and a heart item.
bool AddDrawBonus(const fs::path& file) {
  auto gacha = ReadJson(file);
  // Each step down yields null once an earlier one did, so the single test below covers the whole
  // path. The empty() checks must come before front(), which is undefined on an empty array.
  json::object* root = gacha ? ObjectIn(*gacha) : nullptr;
  json::array* groups = root ? ArrayAt(*root, "mstGachaGroupList") : nullptr;
  json::object* group = groups && !groups->empty() ? ObjectIn(groups->front()) : nullptr;
  json::array* draws = group ? ArrayAt(*group, "mstGachaList") : nullptr;
  json::object* single = draws && !draws->empty() ? ObjectIn(draws->front()) : nullptr;
  if (!single) return false;
  (*single)["omakeList"] = json::array{
      json::object{
          {"rewardType", 20}, {"rewardId", 0}, {"rewardCnt", 50}, {"description", "コイン"}},
      json::object{{"rewardType", 10},
                   {"rewardId", 0},
                   {"rewardCnt", 1},
                   {"description", "ハートアイテム"}}};
  return Write(file, json::serialize(*gacha));
}

}  // namespace

bool MakeRichCatalogue(const fs::path& dir, std::string* error) {
  // Lets every failing step report and return in one statement; callers that do not want the
  // reason may pass null.
  auto fail = [error](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  std::error_code ec;
  // Deletes whatever `dir` holds, so it must be a directory the caller can lose. Starting empty
  // matters: the copy does not overwrite, and files left from an earlier run would make it fail.
  // The result of the removal is not looked at, since the copy sets the same error code again.
  fs::remove_all(dir, ec);
  fs::copy(DOBON_SOURCE_DIR "/testing/game_server/catalogue", dir, fs::copy_options::recursive, ec);
  if (ec) return fail("cannot copy the test catalogue: " + ec.message());
  // From here on the work is on the copy, and the repository's catalogue stays as it is. A failure
  // leaves the copy partly enriched, so it should not be used after false.
  if (!EnrichNews(dir / "news.json")) return fail("news.json");
  if (!EnrichMissions(dir / "master" / "mstMissionList.json")) return fail("mstMissionList.json");
  if (!AddDrawBonus(dir / "gacha.json")) return fail("gacha.json");
  if (!WriteLongTerms(dir / "web" / "text" / "np_kiyaku.txt")) return fail("np_kiyaku.txt");
  if (!WriteLongMessages(dir / "messages.json")) return fail("messages.json");
  return true;
}

void EnrichPlayer(TestGameServer& server, std::int64_t userId) {
  server->WithStore([&](game_server::Store& store) {
    const game_server::Catalogue& catalogue = server->catalogue();
    std::vector<std::int32_t> cardIds;
    if (const auto* cards = catalogue.FindTable("mstIdolCardList"))
      for (const json::value& r : cards->records)
        if (r.is_object() && r.as_object().contains("cardId"))
          cardIds.push_back(
              static_cast<std::int32_t>(r.as_object().at("cardId").to_number<std::int64_t>()));
    auto owned = store.db().Prepare("SELECT COUNT(*) FROM cards WHERE user_id = ?");
    owned.Bind(1, userId);
    int count = owned.Step() ? owned.Int(0) : 0;
    // Deals out the catalogue's cards in turn and starts over when they run out. With 8 cards
    // owned and 40 in the catalogue, 52 are added: all 40 once and the first 12 again. The empty()
    // test also keeps the remainder from dividing by zero.
    for (std::size_t i = 0; count < kCards && !cardIds.empty(); ++i, ++count)
      store.AddCard(userId, cardIds[i % cardIds.size()]);

    for (int n = 1; n <= kFriends; ++n) {
      const std::string device =
          store.CreateDevice("tour-friend-" + std::to_string(n), "2026/12/01 12:00:00");
      const std::int64_t friendId = store.CreateUser(device, "フレンド" + std::to_string(n), "tour",
                                                     catalogue, "2026/12/01 12:00:00");
      // Points fall as n rises, from 3000 for the first friend to 100 for the last, while
      // player_rank rises, so the two orders differ. The player's 1550 below lies between the 1600
      // of friend 15 and the 1500 of friend 16, with rivals on both sides in the ranking.
      store.SetUserValue(friendId, "event_point", 100 * (kFriends - n + 1));
      store.SetUserValue(friendId, "player_rank", n);
      store.SetUserValue(friendId, "member_id", 1 + n % 9);
      store.MakeFriends(userId, friendId);
    }
    store.SetUserValue(userId, "event_point", 1550);
    store.SetUserValue(userId, "coin", 20000);
  });
}

void ReadyEveryResultWindow(TestGameServer& server, std::int64_t userId) {
  server->WithStore([&](game_server::Store& store) {
    const game_server::Catalogue& catalogue = server->catalogue();
    std::int64_t before = 0;
    if (const auto* cards = catalogue.FindTable("mstIdolCardList"))
      for (const json::value& r : cards->records)
        if (r.is_object() &&
            (before = game_server::NumberOr(r.as_object(), "beforeEvolveCardId", 0)))
          break;
    const json::object* master =
        before ? catalogue.FindRecord("mstIdolCardList", "cardId", before) : nullptr;
    const std::int64_t serial = store.DeckSlot(userId, game_server::Store::kCardDeck, 1, 1);
    // Without an evolving card or a card in that slot, this step is skipped and the rest still
    // runs. The row keeps its serial, so the deck goes on pointing at it while the card behind it
    // changes.
    if (master && serial) {
      auto card =
          store.db().Prepare("UPDATE cards SET card_id = ?, level = ?, exp = 0 WHERE serial = ?");
      card.Bind(1, before);
      card.Bind(2, game_server::NumberOr(*master, "maxLevel", 1));
      card.Bind(3, serial);
      card.Run();
    }
    if (const std::int64_t member = store.UserValue(userId, "member_id")) {
      const std::int64_t perLevel =
          game_server::NumberOr(catalogue.File("settings"), "intimacyExpPerLevel", 50);
      // Sets the level back to 1 whether or not a row exists, so that one level's worth of points
      // is the whole distance: with 50 per level the member stands at 49. `excluded` is the row
      // the insert tried to add.
      auto intimacy = store.db().Prepare(
          "INSERT INTO intimacy(user_id, member_id, level, exp) VALUES (?, ?, 1, ?) "
          "ON CONFLICT(user_id, member_id) DO UPDATE SET level = 1, exp = excluded.exp");
      intimacy.Bind(1, userId);
      intimacy.Bind(2, member);
      intimacy.Bind(3, perLevel - 1);
      intimacy.Run();
    }
  });
  server->ForceGrandPrixNext();
}

void FillPresentBox(TestGameServer& server, std::int64_t userId) {
  server->WithStore([&](game_server::Store& store) {
    // Presents already in the box are not counted, so these come on top of them. The number in
    // each message tells otherwise equal entries apart in the list.
    for (int n = 1; n <= kNearlyFullPresents; ++n)
      store.AddPresent(userId, 1, 20, 0, 10, "コイン", "ツアーのプレゼント " + std::to_string(n),
                       "2026/12/01 12:00:00");
  });
}

}  // namespace dobon::testing
