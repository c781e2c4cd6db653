/*
 * Moves the master tables, their version list and the marks of changed tables between memory and
 * the cache folder. Load reads the versions and then the tables; ParseJSON takes new ones from an
 * answer and marks what changed. Save copies that state, lets the worker write the tables, and has
 * FinishSave write the version list on the main thread. The version list goes last, so a save cut
 * short leaves the earlier list in place. Clear raises a generation number that turns away the
 * last step of a save begun before it.
 */
#include "app/master_data_base.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "app/debug.h"
#include "app/utility.h"
#include "engine/engine.h"
#include "engine/json_text.h"

namespace dobon::app {

bool masterVer::ParseJSON(const json::value& jo) {
  return ParseRecord(jo, [&](const JsonReader& r) {
    r("tableName", tableName);
    r("version", version);
  });
}

MasterDataBase::MasterDataBase(std::string localPath)
    : localPath_(std::move(localPath)),
      liveness_(std::make_shared<Liveness>(Liveness{this})),
      poster_(engine::PostToMainThread) {}

MasterDataBase::~MasterDataBase() {
  // The shared block lives until its member is destroyed, so a weak_ptr alone could still be
  // locked while the worker is being joined. The null owner turns such a step away.
  liveness_->owner = nullptr;
}

std::string MasterDataBase::FilePath(std::string_view name) const {
  return (std::filesystem::path(localPath_) / name).string();
}

void MasterDataBase::Clear() {
  saveMstName_.clear();
  markSerial_.clear();
  masterVerList_.clear();
  mstList_.clear();
  ++generation_;
  ClearMaster();
}

bool MasterDataBase::Load() {
  const std::string versionPath = FilePath(kVersionFile);
  if (Utility::ExistsFile(versionPath)) {
    if (std::optional<std::string> text = Utility::LoadCFile(versionPath, true)) {
      json::error_code ec;
      json::value parsed = json::parse(*text, ec);
      if (!ec) GetVersionList(parsed);
    }
  }
  bool all = true;
  // The loop goes on after a failure: one missing file still leaves the other tables filled, while
  // the versions in memory drop to 0.
  for (const auto& table : mstList_) {
    if (!table->Load(localPath_)) all = false;
  }
  if (!all) ResetMasterVer();
  return all;
}

bool MasterDataBase::Open(std::string localPath) {
  // Clear also raises generation_, so a save begun in the former folder cannot write its version
  // list through FilePath into the new one.
  localPath_ = std::move(localPath);
  Clear();
  return Load();
}

void MasterDataBase::Delete() {
  Clear();
  if (auto files = Utility::GetFiles(localPath_, "mst*")) {
    for (const std::string& file : *files) Utility::DeleteFile(file);
  }
  // The pattern "mst*" does not match "masterVerList", so that file needs its own removal.
  Utility::DeleteFile(FilePath(kVersionFile));
}

std::shared_ptr<IJsonBasedObjectList> MasterDataBase::Get(std::string_view name) const {
  for (const auto& table : mstList_) {
    if (table->Name() == name) return table;
  }
  return nullptr;
}

void MasterDataBase::GetVersionList(const json::value& jo) {
  const json::object* object = jo.if_object();
  if (object == nullptr) return;
  const json::value* list = object->if_contains(kVersionFile);
  if (list == nullptr || !list->is_array()) return;
  std::vector<masterVer> fresh;
  fresh.reserve(list->get_array().size());
  for (const json::value& element : list->get_array()) {
    masterVer entry;
    // The result is not checked: an element that is no object still takes a place in the list. The
    // string "x", for example, becomes an entry with an empty name and version 0.
    entry.ParseJSON(element);
    fresh.push_back(std::move(entry));
  }
  masterVerList_.swap(fresh);
}

void MasterDataBase::SetVersionList(json::object& jo) const {
  json::array list;
  list.reserve(masterVerList_.size());
  for (const masterVer& entry : masterVerList_) {
    list.push_back(json::object{{"tableName", entry.tableName}, {"version", entry.version}});
  }
  jo[kVersionFile] = std::move(list);
}

void MasterDataBase::ResetMasterVer() {
  for (masterVer& entry : masterVerList_) entry.version = 0;
}

bool MasterDataBase::ParseJSON(const json::value* jo) {
  if (jo == nullptr) return true;
  GetVersionList(*jo);
  const json::object* answer = jo->if_object();
  const json::value* info = answer ? answer->if_contains("masterDataInfo") : nullptr;
  const json::object* tables = info ? info->if_object() : nullptr;
  if (tables == nullptr) return true;
  for (const auto& table : mstList_) {
    const json::value* member = tables->if_contains(table->Name());
    // Only a table that took the member is written: a bad member must not reach the cache
    // under a version that calls it current.
    if (member != nullptr && table->ParseJSON(member)) AddSaveMstList(table->Name());
  }
  return true;
}

void MasterDataBase::AddSaveMstList(std::string_view name) {
  // File names come only from registered tables, never from a name in an answer.
  std::shared_ptr<IJsonBasedObjectList> table = Get(name);
  if (!table) return;
  const std::string& registered = table->Name();
  if (std::find(saveMstName_.begin(), saveMstName_.end(), registered) == saveMstName_.end()) {
    saveMstName_.push_back(registered);
  }
  // Marking again renews the serial, though the name is listed once. Say a save copies serial 1
  // and the table is then marked with 2: FinishSave finds 2 against 1 and keeps the name.
  markSerial_[registered] = ++nextMark_;
}

void MasterDataBase::Save() {
  // Without a marked table nothing is written, so versions that came alone stay in memory.
  if (saveMstName_.empty() || !poster_) return;

  // The worker gets its own copies: the tables' JSON (never changed in place), the version
  // list as it stands now, which is the one the written tables match, and the marks.
  struct Job {
    std::string path;
    std::shared_ptr<const json::value> content;
  };
  std::vector<Job> jobs;
  for (const std::string& name : saveMstName_) {
    std::shared_ptr<IJsonBasedObjectList> table = Get(name);
    if (table && table->joList()) jobs.push_back({FilePath(table->Name()), table->joList()});
  }
  json::object versions;
  SetVersionList(versions);
  std::map<std::string, std::uint64_t> marks;
  for (const std::string& name : saveMstName_) marks[name] = markSerial_[name];

  std::weak_ptr<Liveness> weak = liveness_;
  const std::uint64_t generation = generation_;
  // The worker touches no member of this object. It uses the captured copies, and `mutable` lets
  // it move the versions and marks on into the posted step.
  saver_.Post([jobs = std::move(jobs), versions = std::move(versions), marks = std::move(marks),
               poster = poster_, weak, generation]() mutable {
    try {
      for (const Job& job : jobs) {
        Utility::SaveCFile(job.path, engine::SerializeReadable(*job.content), true);
        // A failed write leaves no file; the version list must then stay as it was.
        if (!Utility::ExistsFile(job.path)) return;
      }
      poster([weak, generation, versions = std::move(versions), marks = std::move(marks)] {
        std::shared_ptr<Liveness> alive = weak.lock();
        if (!alive || alive->owner == nullptr) return;
        // Cleared meanwhile (result code 302, a failed device key): these tables are gone.
        if (alive->owner->generation_ != generation) return;
        alive->owner->FinishSave(versions, marks);
      });
    } catch (const std::exception& e) {
      // Marks are dropped only in FinishSave, so after an exception ahead of the post the tables
      // stay marked and the next Save writes them again.
      Debug::LogException(e);
    }
  });
}

void MasterDataBase::FinishSave(const json::object& versions,
                                const std::map<std::string, std::uint64_t>& marks) {
  Utility::SaveCFile(FilePath(kVersionFile), engine::SerializeReadable(versions), true);
  // A table marked again after the save began stays marked for the next save.
  std::erase_if(saveMstName_, [&](const std::string& name) {
    auto it = marks.find(name);
    return it != marks.end() && markSerial_[name] == it->second;
  });
}

}  // namespace dobon::app
