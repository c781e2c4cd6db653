// The game-server answer path: deciphering the body, the JSON tree, the common envelope and the
// answer reader of every command. The first byte picks the command; its lowest bit says whether
// the rest is the enciphered body as it comes from the network or the plain text, which is then
// also checked to encipher and decipher back to itself.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/app_config.h"
#include "app/rijndael_crypt.h"
#include "fuzz/app_environment.h"
#include "fuzz/fuzz_input.h"
#include "net/api/commands/account_protocols.h"
#include "net/api/commands/card_protocols.h"
#include "net/api/commands/home_protocols.h"
#include "net/api/commands/match_protocols.h"
#include "net/api/commands/social_protocols.h"
#include "net/api/commands/time_proc_protocol.h"

namespace {

using namespace dobon;

template <class T>
std::unique_ptr<api::Protocol> Make() {
  return std::make_unique<T>();
}

using Factory = std::unique_ptr<api::Protocol> (*)();
const Factory kCommands[] = {
    Make<api::LoginProtocol>,
    Make<api::CreateDeviceKeyProtocol>,
    Make<api::CreateUserProtocol>,
    Make<api::TransferGameDataProtocol>,
    Make<api::TransferGameDataByLineProtocol>,
    Make<api::TransferGameDataByAppleProtocol>,
    Make<api::RegisterAppleAccountProtocol>,
    Make<api::GetMasterDataProtocol>,
    Make<api::gacha>,
    Make<api::getGachaInfo>,
    Make<api::getIdolCardList>,
    Make<api::getIdolMovieUrl>,
    Make<api::getCollectionInfoList>,
    Make<api::getAutoSelectDeckList>,
    Make<api::setIdolCardDeck>,
    Make<api::setStampDeck>,
    Make<api::setCyalumeDeck>,
    Make<api::setIngameItemDeck>,
    Make<api::setSupportGoodsDeck>,
    Make<api::getExchangeInfo>,
    Make<api::getPresentBoxInfo>,
    Make<api::receivePresentBox>,
    Make<api::getMissionInfo>,
    Make<api::getMstNotice>,
    Make<api::getMstEventNotice>,
    Make<api::beginSingleGame>,
    Make<api::endSingleGame>,
    Make<api::getMultiServerInfo>,
    Make<api::getMultiOpenInfo>,
    Make<api::useGbtItem>,
    Make<api::getFriendInfo>,
    Make<api::searchFriend>,
    Make<api::createSnsInviteUrl>,
    Make<api::getSnsFriendInviteInfo>,
    Make<api::getGameRanking>,
    Make<api::getGameRecordHistory>,
    Make<api::TimeProcProtocol>,
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Answers change the user state, which is saved to the data folder.
  fuzz::UseAppEnvironment();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzInput in(data, size);
  const std::uint8_t selector = in.Byte();
  const std::string_view body = in.Rest();
  app::RijndaelCrypt crypt(app::AppConfig::Current().passPhraseServer);
  std::optional<std::string> text;
  try {
    if (selector & 1) {
      text = crypt.Decrypt(body);
    } else {
      text = std::string(body);
      const std::optional<std::string> sealed = crypt.Encrypt(body);
      FUZZ_CHECK(sealed.has_value());
      FUZZ_CHECK(crypt.Decrypt(*sealed) == *text);
    }
  } catch (const app::CryptError&) {
    FUZZ_CHECK(selector & 1);
    return 0;
  }
  if (!text) return 0;
  boost::system::error_code error;
  const boost::json::value tree = boost::json::parse(*text, error);
  if (error) return 0;
  std::unique_ptr<api::Protocol> command = kCommands[(selector >> 1) % std::size(kCommands)]();
  command->Parse(tree);  // never throws
  return 0;
}
