/*
 * Defines which master tables exist by making and registering one empty object per field, and ties
 * the process-wide set to the data folder.
 */
#include "app/master_data.h"

#include "engine/data_folder.h"

namespace dobon::app {

MasterData& MasterData::Instance() {
  static MasterData instance(engine::DataFolder::Path());
  return instance;
}

MasterData::MasterData(std::string localPath) : MasterDataBase(std::move(localPath)) {
  // Load walks only registered tables, and Clear is what registers them. The base constructor
  // cannot call it, since ClearMaster is still pure virtual there.
  Clear();
  Load();
}

void MasterData::ClearMaster() {
  // This order is the order of every loop over the tables.
  Make(mstSecretQuestionList);
  Make(mstUrlList);
  Make(mstIconList);
  Make(mstPushNotificationList);
  Make(mstIdolMemberList);
  Make(mstIdolCardList);
  Make(mstIdolCardLevelUpList);
  Make(mstSyogoList);
  Make(mstStampList);
  Make(mstCoinUpTicketList);
  Make(mstCardExpUpTicketList);
  Make(mstMissionList);
  Make(mstIdolMessageWordList);
  Make(mstIdolMessageWordTypeList);
  Make(mstTalentList);
  Make(mstIdolIntimacyLvList);
  Make(mstCyalumeList);
  Make(mstSupportGoodsList);
  Make(mstSupportGoodsComboBonusList);
  Make(mstSupportGoodsneedEvCntList);
  Make(mstRareIconLevelList);
}

}  // namespace dobon::app
