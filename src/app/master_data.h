#pragma once

#include <memory>
#include <string>

#include "app/master_data_base.h"
#include "app/records/item_records.h"
#include "app/records/member_records.h"

namespace dobon::app {

// The read-only master tables, one field per table. Clear makes new table objects, so a
// screen that holds a table keeps what it held.
class MasterData : public MasterDataBase {
 public:
  // The process's master data, made on first use from the cache in the data folder.
  static MasterData& Instance();

  // Tables cached in `localPath`, loaded at once.
  explicit MasterData(std::string localPath);

  std::shared_ptr<app::mstSecretQuestionList> mstSecretQuestionList;
  std::shared_ptr<app::mstUrlList> mstUrlList;
  std::shared_ptr<app::mstIconList> mstIconList;
  std::shared_ptr<app::mstPushNotificationList> mstPushNotificationList;
  std::shared_ptr<app::mstIdolMemberList> mstIdolMemberList;
  std::shared_ptr<app::mstIdolCardList> mstIdolCardList;
  std::shared_ptr<app::mstIdolCardLevelUpList> mstIdolCardLevelUpList;
  std::shared_ptr<app::mstSyogoList> mstSyogoList;
  std::shared_ptr<app::mstStampList> mstStampList;
  std::shared_ptr<app::mstCoinUpTicketList> mstCoinUpTicketList;
  std::shared_ptr<app::mstCardExpUpTicketList> mstCardExpUpTicketList;
  std::shared_ptr<app::mstMissionList> mstMissionList;
  std::shared_ptr<app::mstIdolMessageWordList> mstIdolMessageWordList;
  std::shared_ptr<app::mstIdolMessageWordTypeList> mstIdolMessageWordTypeList;
  std::shared_ptr<app::mstTalentList> mstTalentList;
  std::shared_ptr<app::mstIdolIntimacyLvList> mstIdolIntimacyLvList;
  std::shared_ptr<app::mstCyalumeList> mstCyalumeList;
  std::shared_ptr<app::mstSupportGoodsList> mstSupportGoodsList;
  std::shared_ptr<app::mstSupportGoodsComboBonusList> mstSupportGoodsComboBonusList;
  std::shared_ptr<app::mstSupportGoodsneedEvCntList> mstSupportGoodsneedEvCntList;
  std::shared_ptr<app::mstRareIconLevelList> mstRareIconLevelList;

 protected:
  void ClearMaster() override;

 private:
  template <class List>
  void Make(std::shared_ptr<List>& field) {
    field = std::make_shared<List>();
    Register(field);
  }
};

}  // namespace dobon::app
