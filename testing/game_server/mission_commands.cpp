// Missions: progress from the played matches, claims once per mission (weekly ones once per
// week).

#include <chrono>
#include <cstdio>
#include <string>

#include "testing/game_server/command.h"

namespace dobon::game_server {
namespace {

// Also the type assumed for a mission record that has no missionType.
constexpr std::int32_t kRegular = 1;  // "missionType" of a regular mission
constexpr std::int32_t kWeekly = 2;
// "clearType": what a mission counts.
constexpr std::int32_t kCountPlays = 1;
constexpr std::int32_t kCountWins = 2;
constexpr std::int32_t kCountDobons = 3;

// The Monday (UTC) of the week of the server's "YYYY/MM/DD ..." clock text.
std::string WeekOf(std::string_view now) {
  int y = 0;
  unsigned m = 0;
  unsigned d = 0;
  // sscanf needs terminated text, which a string_view does not promise, hence the copy of the
  // first ten characters. Text that does not parse gives an empty string, which callers must
  // expect.
  if (std::sscanf(std::string(now.substr(0, 10)).c_str(), "%d/%u/%u", &y, &m, &d) != 3) return {};
  using namespace std::chrono;
  const sys_days day{year{y} / month{m} / d};
  // Weekday subtraction wraps around the week and yields 0 to 6 days: a Monday stays where it is,
  // and a Sunday goes back 6 days rather than forward 1.
  const sys_days monday = day - (weekday{day} - Monday);
  const year_month_day ymd{monday};
  char text[16];
  // Zero padding gives the text a fixed width, so comparing two such texts as strings orders them
  // by date. Counted relies on that.
  std::snprintf(text, sizeof text, "%04d/%02u/%02u", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
  return text;
}

std::string PeriodOf(std::int32_t missionType, std::string_view now) {
  // This text is the period stored with a claim. A weekly mission gets a new one each Monday, so
  // last week's claim no longer matches, while "all" stays the same and allows one claim for good.
  return missionType == kWeekly ? WeekOf(now) : "all";
}

std::int64_t Counted(Store& store, std::int64_t userId, std::int32_t clearType,
                     std::int32_t missionType, std::string_view now) {
  // Plays in a week are counted from the single history rows, since the summed records carry no
  // date here. The bound is the Monday text, which works as long as elapsed_dt starts with the
  // same zero-padded form.
  if (missionType == kWeekly && clearType == kCountPlays) {
    auto statement = store.db().Prepare(
        "SELECT COUNT(*) FROM game_history WHERE user_id = ? AND elapsed_dt >= ?");
    statement.Bind(1, userId).Bind(2, WeekOf(now));
    return statement.Step() ? statement.Int64(0) : 0;
  }
  // A column name cannot be bound as a parameter, so it is picked from fixed literals and joined
  // into the SQL. An unknown clearType has no column and counts 0.
  const char* column = clearType == kCountPlays    ? "play_cnt"
                       : clearType == kCountWins   ? "agari_cnt"
                       : clearType == kCountDobons ? "dobon_cnt"
                                                   : nullptr;
  if (column == nullptr) return 0;
  // SUM over no rows is NULL; COALESCE makes that 0 for a player without records.
  auto statement = store.db().Prepare(std::string("SELECT COALESCE(SUM(") + column +
                                      "), 0) FROM game_records WHERE user_id = ?");
  statement.Bind(1, userId);
  return statement.Step() ? statement.Int64(0) : 0;
}

bool Claimed(Store& store, std::int64_t userId, std::int32_t missionId, const std::string& period) {
  auto statement = store.db().Prepare(
      "SELECT 1 FROM mission_claims WHERE user_id = ? AND mission_id = ? AND period = ?");
  statement.Bind(1, userId).Bind(2, missionId).Bind(3, period);
  return statement.Step();
}

// How far one mission has come, worked out anew from the store on each call of ProgressOf rather
// than kept.
struct Progress {
  std::int64_t value = 0;
  std::int64_t target = 0;
  std::int32_t status = 0;  // 0 running, 1 claimable, 2 claimed
};

Progress ProgressOf(Store& store, std::int64_t userId, const json::object& mission,
                    std::string_view now) {
  const auto missionType = static_cast<std::int32_t>(NumberOr(mission, "missionType", kRegular));
  const auto missionId = static_cast<std::int32_t>(NumberOr(mission, "missionId", 0));
  Progress p;
  // A target of at least 1 keeps a mission with a missing or zero clearParam1 from being claimable
  // before anything has been counted.
  p.target = std::max<std::int64_t>(1, NumberOr(mission, "clearParam1", 1));
  // The value is capped at the target: 12 plays against a target of 10 show as 10, with status 1
  // until claimed and 2 afterwards.
  p.value = std::min(
      p.target, Counted(store, userId, static_cast<std::int32_t>(NumberOr(mission, "clearType", 0)),
                        missionType, now));
  // The claim is looked up first, because a claimed mission normally still meets its target and
  // would otherwise read as claimable again.
  if (Claimed(store, userId, missionId, PeriodOf(missionType, now))) {
    p.status = 2;
  } else if (p.value >= p.target) {
    p.status = 1;
  }
  return p;
}

// A weekly mission's sequence number: the mission id, fixed for the week.
std::int64_t SeqOf(std::int32_t missionId) {
  // ReceiveMissionReward uses the sequence number directly as a mission id, so a different
  // numbering here needs the reverse mapping there.
  return missionId;
}

const json::array* Missions(const Catalogue& catalogue) {
  const Catalogue::MasterTable* table = catalogue.FindTable("mstMissionList");
  return table ? &table->records : nullptr;
}

// Claims one mission; a mission that is not claimable raises kBadValue.
void Claim(CommandContext& c, std::int32_t missionId, std::int32_t wantedType) {
  const json::object* mission = c.catalogue.FindRecord("mstMissionList", "missionId", missionId);
  if (mission == nullptr) Fail(kNotFound);
  const auto missionType = static_cast<std::int32_t>(NumberOr(*mission, "missionType", kRegular));
  // Keeps a weekly mission from being claimed through the regular id list, and the other way
  // round.
  if (missionType != wantedType) Fail(kBadValue);
  if (ProgressOf(c.store, c.userId, *mission, c.now).status != 1) Fail(kBadValue);
  // The claim is recorded before the reward is granted and under the same period that ProgressOf
  // checks, so the same id named twice in one request finds status 2 the second time and fails.
  c.store.db()
      .Prepare("INSERT INTO mission_claims(user_id, mission_id, period) VALUES (?, ?, ?)")
      .Bind(1, c.userId)
      .Bind(2, missionId)
      .Bind(3, PeriodOf(missionType, c.now))
      .Run();
  c.store.GrantReward(c.userId, static_cast<std::int32_t>(NumberOr(*mission, "rewardType", 0)),
                      static_cast<std::int32_t>(NumberOr(*mission, "rewardId", 0)),
                      static_cast<std::int32_t>(NumberOr(*mission, "rewardCnt", 0)));
}

}  // namespace

void AddMissionLists(json::object& userInfo, Store& store, const Catalogue& catalogue,
                     std::int64_t userId, std::string_view now) {
  json::array weekly;
  json::array normal;
  // Without the master table the loop is skipped and both lists are still set, as empty arrays.
  if (const json::array* missions = Missions(catalogue)) {
    for (const json::value& entry : *missions) {
      const json::object* mission = entry.if_object();
      if (mission == nullptr) continue;
      const auto missionId = static_cast<std::int32_t>(NumberOr(*mission, "missionId", 0));
      const Progress p = ProgressOf(store, userId, *mission, now);
      json::object record{{"missionId", missionId},
                          {"progressValue", p.value},
                          {"targetValue", p.target},
                          {"status", p.status}};
      if (NumberOr(*mission, "missionType", kRegular) == kWeekly) {
        record["missionSeq"] = SeqOf(missionId);
        // The week's first day as the number yyyymmdd.
        std::string week = WeekOf(now);
        // Removing the slashes turns the ten-character date into eight digits. An empty week must
        // not reach stoll, which throws on it, so it becomes 0.
        std::erase(week, '/');
        record["targetDate"] = week.empty() ? 0 : std::stoll(week);
        record["receiveLimitMsg"] = "";
        weekly.push_back(std::move(record));
      } else {
        normal.push_back(std::move(record));
      }
    }
  }
  userInfo["userMissionWeeklyList"] = std::move(weekly);
  userInfo["userMissionNormalList"] = std::move(normal);
}

namespace commands {

void GetMissionInfo(CommandContext& c) {
  const std::int32_t type = c.Int("type");
  // The type is only validated; both values lead to the same result, and the lists are not
  // narrowed by it.
  if (type != 1 && type != 2) Fail(kBadValue);
  c.withUserInfo = true;
}

void ReceiveMissionReward(CommandContext& c) {
  const std::vector<std::int64_t> seqs = SplitIds(c.Text("missionSeqs"));
  const std::vector<std::int64_t> ids = SplitIds(c.Text("missionIds"));
  if (!SplitIds(c.Text("eventMissionIds")).empty()) Fail(kNotFound);  // no events run here
  if (seqs.empty() && ids.empty()) Fail(kBadValue);
  for (const std::int64_t seq : seqs) {
    // The range is checked before the cast to 32 bits, so a larger number cannot wrap round to the
    // id of some other mission.
    if (seq <= 0 || seq > INT32_MAX) Fail(kNotFound);
    Claim(c, static_cast<std::int32_t>(seq), kWeekly);
  }
  for (const std::int64_t id : ids) {
    if (id <= 0 || id > INT32_MAX) Fail(kNotFound);
    Claim(c, static_cast<std::int32_t>(id), kRegular);
  }
  c.withUserInfo = true;
}

}  // namespace commands
}  // namespace dobon::game_server
