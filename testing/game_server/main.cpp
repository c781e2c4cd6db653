// dobon-server: the reference game server for local play and scripts.
//
//   dobon-server --data-dir DIR --cert FILE --key FILE [--config FILE] [--port N]
//                [--catalogue DIR] [--match-server HOST:PORT] [--log] [--late COMMAND:MS]
//
// It reads the cipher pass phrase, the vector and the game-server host from the app's
// configuration file, listens on 127.0.0.1 at the host's port (or --port) and serves the base
// path the app's client uses. It runs until interrupted. --late holds the answer to the next
// request of COMMAND for MS milliseconds after doing it (with --log its line comes before the
// answer), so that a test can kill the server between the work and the answer.

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "app/app_config.h"
#include "testing/game_server/game_server.h"
#include "testing/game_server/server_log.h"

namespace {

using dobon::game_server::GameServer;

int Usage(const std::string& problem) {
  std::cerr << "dobon-server: " << problem << "\n"
            << "usage: dobon-server --data-dir DIR --cert FILE --key FILE [--config FILE]"
               " [--port N] [--catalogue DIR]\n"
               "                    [--match-server HOST:PORT] [--log] [--late COMMAND:MS]\n";
  return 2;
}

bool ReadFile(const std::string& path, std::string* text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream out;
  out << in.rdbuf();
  *text = out.str();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string configPath, dataDir, certFile, keyFile, catalogueDir, matchHost, lateCommand;
  long lateMs = 0;
  int port = -1;
  int matchPort = 0;
  bool log = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      Usage("the reference game server");
      return 0;
    }
    if (arg == "--log") {
      log = true;
      continue;
    }
    if (i + 1 >= argc) return Usage("missing value after " + arg);
    const std::string value = argv[++i];
    if (arg == "--config") {
      configPath = value;
    } else if (arg == "--data-dir") {
      dataDir = value;
    } else if (arg == "--cert") {
      certFile = value;
    } else if (arg == "--key") {
      keyFile = value;
    } else if (arg == "--catalogue") {
      catalogueDir = value;
    } else if (arg == "--match-server") {
      const auto colon = value.rfind(':');
      char* end = nullptr;
      const long parsed =
          colon == std::string::npos ? -1 : std::strtol(value.c_str() + colon + 1, &end, 10);
      if (colon == 0 || parsed < 1 || parsed > 65535 || *end != '\0') {
        return Usage("--match-server takes HOST:PORT, not " + value);
      }
      matchHost = value.substr(0, colon);
      matchPort = static_cast<int>(parsed);
    } else if (arg == "--late") {
      const auto colon = value.rfind(':');
      char* end = nullptr;
      lateMs = colon == std::string::npos ? -1 : std::strtol(value.c_str() + colon + 1, &end, 10);
      if (colon == 0 || lateMs < 1 || lateMs > 600000 || *end != '\0') {
        return Usage("--late takes COMMAND:MS (1 to 600000), not " + value);
      }
      lateCommand = value.substr(0, colon);
    } else if (arg == "--port") {
      char* end = nullptr;
      const long parsed = std::strtol(value.c_str(), &end, 10);
      if (end == value.c_str() || *end != '\0' || parsed < 0 || parsed > 65535) {
        return Usage("--port takes 0 to 65535, not " + value);
      }
      port = static_cast<int>(parsed);
    } else {
      return Usage("unknown argument " + arg);
    }
  }
  if (dataDir.empty()) return Usage("--data-dir is required");
  if (certFile.empty() || keyFile.empty()) return Usage("--cert and --key are required");
  if (configPath.empty()) {
    const char* env = std::getenv("DOBON_CONFIG");
    configPath = env != nullptr && *env != '\0' ? env : "config/dev.json";
  }
  std::string error;
  auto config = dobon::app::AppConfig::LoadFile(configPath, &error);
  if (!config) return Usage("configuration " + configPath + ": " + error);

  // The host is host[:port][/base path]; the client adds "/npn" after it.
  const std::string& host = config->gameServerHost;
  const auto slash = host.find('/');
  const std::string authority = host.substr(0, slash);
  const std::string basePath = (slash == std::string::npos ? "" : host.substr(slash)) + "/npn";
  if (port < 0) {
    const auto colon = authority.rfind(':');
    port = colon == std::string::npos ? 443 : std::atoi(authority.c_str() + colon + 1);
  }

  GameServer::Options options;
  options.dataDir = dataDir;
  options.catalogueDir = catalogueDir;
  options.port = port;
  options.passPhrase = config->passPhraseServer;
  options.cipherIv = config->cipherIv;
  options.basePath = basePath;
  if (log) {
    // Command names and result codes only: bodies, tokens and keys are never printed. The
    // names passed the server's check of plain command names; quoted all the same.
    auto lines = std::make_shared<dobon::game_server::ServerLog>(
        [](std::string_view line) { std::cout << line << std::endl; });
    options.onAnswer = [lines](std::string_view command, std::int32_t resultCode) {
      lines->Write(dobon::game_server::ServerLog::Quote(command) + " " +
                   std::to_string(resultCode));
    };
  }
  if (!ReadFile(certFile, &options.certificatePem)) return Usage("cannot read " + certFile);
  if (!ReadFile(keyFile, &options.keyPem)) return Usage("cannot read " + keyFile);

  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);  // the server's thread inherits the mask

  try {
    GameServer server(std::move(options));
    server.SetMatchServer(matchHost, matchPort);
    if (!lateCommand.empty())
      server.ForceNext(GameServer::Fault::Late(std::chrono::milliseconds(lateMs), lateCommand));
    server.Start();
    std::cout << "dobon-server: serving https://127.0.0.1:" << server.port() << basePath
              << " (data in " << dataDir << "); Ctrl-C stops it" << std::endl;
    int received = 0;
    sigwait(&signals, &received);
    server.Stop();
  } catch (const std::exception& e) {
    std::cerr << "dobon-server: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
