#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/json_based.h"
#include "app/json_based_list.h"
#include "engine/serial_worker.h"

namespace dobon::app {

// One entry of the version list that travels with every request.
struct masterVer : IJsonBasedObject {
  std::string tableName;
  std::int32_t version = 0;
  bool ParseJSON(const json::value& jo) override;
};

// The cache logic of the master tables: each table in its own encrypted file named after it,
// and the version list in "masterVerList". Everything runs on the main thread except the
// writing of changed tables, which one owned worker does from copies, one save after the
// other; the worker finishes its saves and is joined when the master data goes.
class MasterDataBase {
 public:
  // Hands a step to the main thread; false when it cannot.
  using MainThreadPoster = std::function<bool(std::function<void()>)>;

  static constexpr const char* kVersionFile = "masterVerList";

  explicit MasterDataBase(std::string localPath);
  virtual ~MasterDataBase();
  MasterDataBase(const MasterDataBase&) = delete;
  MasterDataBase& operator=(const MasterDataBase&) = delete;

  // Empty tables, versions and save marks; nothing on disk changes.
  void Clear();
  // The version file, then every table's file; when any table fails to load, every version
  // goes to 0 so that the server sends all tables again. True when every table loaded.
  bool Load();
  // Uses the cache in `localPath` from now on: what is in memory is cleared and the tables are
  // loaded from there (a save still running writes to the folder it began in).
  bool Open(std::string localPath);
  // Clear, then remove every "mst…" file and the version file.
  void Delete();
  // Writes the changed tables on the worker, then the version list on the main thread.
  void Save();
  // Returns once the worker has written the tables of every save begun so far (their last
  // steps may still wait on the main thread).
  void WaitForSaves() { saver_.Flush(); }

  // The first registered table of that name, or none.
  std::shared_ptr<IJsonBasedObjectList> Get(std::string_view name) const;

  // Takes "masterVerList" from `jo` when it holds that key as an array.
  void GetVersionList(const json::value& jo);
  // Adds "masterVerList" to `jo`.
  void SetVersionList(json::object& jo) const;
  void ResetMasterVer();

  // Applies a `getMasterData` answer: the versions, then every registered table named in
  // "masterDataInfo". A table whose member does not parse keeps its records and is not marked.
  bool ParseJSON(const json::value* jo);
  bool ParseJSON(const json::value& jo) { return ParseJSON(&jo); }

  // Marks a registered table as changed; other names are ignored.
  void AddSaveMstList(std::string_view name);

  const std::vector<masterVer>& masterVerList() const { return masterVerList_; }
  const std::vector<std::shared_ptr<IJsonBasedObjectList>>& mstList() const { return mstList_; }
  const std::vector<std::string>& saveMstName() const { return saveMstName_; }
  const std::string& localPath() const { return localPath_; }

  // Where Save hands its last step; the engine's main-thread queue unless replaced.
  void SetMainThreadPoster(MainThreadPoster poster) { poster_ = std::move(poster); }

 protected:
  // Creates the empty tables and registers each with Register, in table order.
  virtual void ClearMaster() = 0;
  void Register(std::shared_ptr<IJsonBasedObjectList> table) {
    mstList_.push_back(std::move(table));
  }

 private:
  struct Liveness {
    MasterDataBase* owner;
  };
  void FinishSave(const json::object& versions, const std::map<std::string, std::uint64_t>& marks);
  std::string FilePath(std::string_view name) const;

  std::string localPath_;
  std::vector<masterVer> masterVerList_;
  std::vector<std::shared_ptr<IJsonBasedObjectList>> mstList_;
  std::vector<std::string> saveMstName_;
  // When each name was last marked, so that a save finishing late keeps later marks.
  std::map<std::string, std::uint64_t> markSerial_;
  std::uint64_t nextMark_ = 0;
  // Bumped by Clear: a save begun before it must not write the version list after it.
  std::uint64_t generation_ = 0;
  std::shared_ptr<Liveness> liveness_;
  MainThreadPoster poster_;
  // Last, so that it is joined before anything else of this object goes.
  engine::SerialWorker saver_;
};

}  // namespace dobon::app
