// Account, login, master data and the keep-alive.

#include <map>
#include <set>

#include "testing/game_server/command.h"

namespace dobon::game_server::commands {
namespace {

constexpr std::size_t kMaxKeyLength = 256;

// The client's master versions, by table.
std::map<std::string, std::int64_t, std::less<>> ClientVersions(const CommandContext& c) {
  std::map<std::string, std::int64_t, std::less<>> versions;
  for (const json::value& entry : c.Array("masterVerList")) {
    const json::object& object = entry.as_object();  // the envelope check saw the shape
    versions[std::string(object.at("tableName").as_string())] = NumberOr(object, "version", 0);
  }
  return versions;
}

// The records with "{host}" in their texts replaced by this server's host, so that the
// addresses of its own content reach it however the client names it.
json::value WithHost(const json::array& records, std::string_view host) {
  std::string text = json::serialize(records);
  if (text.find("{host}") == std::string::npos) return records;
  for (std::size_t at = text.find("{host}"); at != std::string::npos;
       at = text.find("{host}", at + host.size())) {
    text.replace(at, 6, host);
  }
  return json::parse(text);
}

}  // namespace

void CreateDeviceKey(CommandContext& c) {
  const std::string clientDeviceKey = c.Text("clientDeviceKey");
  if (clientDeviceKey.size() > kMaxKeyLength) Fail(kBadValue);
  c.answer["deviceKey"] = c.store.CreateDevice(clientDeviceKey, c.now);
}

void CreateUser(CommandContext& c) {
  const std::string deviceName = c.Text("deviceName");
  const std::string playerName = PlayerName(c);
  if (deviceName.size() > kMaxKeyLength) Fail(kBadValue);
  c.userId = c.store.CreateUser(c.Text("deviceKey"), playerName, deviceName, c.catalogue, c.now);
  c.answer["contractVerId"] = c.store.UserValue(c.userId, "contract_ver");
  c.answer["encryptUserId"] = c.store.UserText(c.userId, "public_id");
  c.answer["userId"] = c.userId;
}

void Login(CommandContext& c) {
  const std::int32_t contractVerId = c.Int("contractVerId");
  c.Text("clientDeviceKey");
  const std::int64_t termsVersion = NumberOr(c.catalogue.File("settings"), "termsVersion", 1);
  if (contractVerId < termsVersion) {
    // Terms newer than those the player agreed to: the client shows them before the next try.
    CommandError error{102, {}, 3, {}};
    error.extra["newContractVerId"] = termsVersion;
    throw error;
  }
  c.store.SetUserValue(c.userId, "contract_ver", contractVerId);
  c.answer["token"] = c.store.IssueToken(c.userId);
  for (const char* flag :
       {"needDispLoginBonus", "needDispSsLoginBonus", "needDispSpecialLoginBonus",
        "needDispBirthdayLoginBonus", "needDispComeBackLoginBonus", "needDistEventReward"}) {
    c.answer[flag] = false;
  }
  c.answer["graduateMsg"] = "";
  c.answer["costumeUpSuicidePctg"] = 0;

  // The groups holding a table the client lacks or holds at another version.
  const auto versions = ClientVersions(c);
  std::set<int> groups;
  for (const Catalogue::MasterTable& table : c.catalogue.tables()) {
    auto it = versions.find(table.name);
    if (it == versions.end() || it->second != table.version) groups.insert(table.group);
  }
  json::array groupList;
  for (int group : groups) groupList.push_back(json::object{{"groupId", group}});
  c.answer["masterGroupIdList"] = std::move(groupList);

  json::array notShown;
  if (const auto* members = c.catalogue.FindTable("mstIdolMemberList")) {
    for (const json::value& member : members->records) {
      const json::object* object = member.if_object();
      if (object == nullptr) continue;
      const json::value* graduate = object->if_contains("isGraduate");
      if (graduate != nullptr && graduate->is_bool() && graduate->as_bool()) {
        notShown.push_back(json::object{{"memberId", NumberOr(*object, "memberId", 0)}});
      }
    }
  }
  c.answer["notDispOshiMemberIdList"] = std::move(notShown);
  c.withUserInfo = true;
}

void GetMasterData(CommandContext& c) {
  const std::int32_t groupId = c.Int("groupId");
  const std::string tableNames = c.Text("tableNames");
  std::set<std::string, std::less<>> wanted;
  for (std::size_t start = 0; start <= tableNames.size() && !tableNames.empty();) {
    const std::size_t bar = std::min(tableNames.find('|', start), tableNames.size());
    if (bar > start) wanted.insert(tableNames.substr(start, bar - start));
    start = bar + 1;
  }

  json::object tables;
  std::map<std::string, int, std::less<>> sent;
  for (const Catalogue::MasterTable& table : c.catalogue.tables()) {
    if (table.group != groupId) continue;
    if (!wanted.empty() && !wanted.contains(table.name)) continue;
    tables[table.name] = WithHost(table.records, c.host);
    sent[table.name] = table.version;
  }
  if (sent.empty()) Fail(kNotFound);

  // The client replaces its whole version list with this one: its own list, with the versions
  // of the tables sent now.
  json::array versions;
  for (const json::value& entry : c.Array("masterVerList")) {
    const json::object& object = entry.as_object();
    const std::string_view name = object.at("tableName").as_string();
    auto it = sent.find(name);
    if (it != sent.end()) {
      versions.push_back(json::object{{"tableName", name}, {"version", it->second}});
      sent.erase(it);
    } else {
      versions.push_back(object);
    }
  }
  for (const auto& [name, version] : sent) {
    versions.push_back(json::object{{"tableName", name}, {"version", version}});
  }
  c.answer["masterVerList"] = std::move(versions);
  c.answer["masterDataInfo"] = std::move(tables);
  c.withUserData = false;
}

void TimeProc(CommandContext&) {}

}  // namespace dobon::game_server::commands
