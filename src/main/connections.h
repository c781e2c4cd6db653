#pragma once

#include <functional>
#include <memory>

namespace dobon::engine {
class Engine;
}
namespace dobon::match {
class MatchTransport;
}

namespace dobon::app_main {

// Fills in the hooks through which the lower parts reach the parts above them (the match
// connection, the member voices, the item popups) and registers those parts' templates. Once
// at start-up, before the first scene loads; main thread only.
void ConnectParts();

// The match connection's transport, made when the splash creates the connection's listener.
void SetMatchTransport(std::function<std::shared_ptr<match::MatchTransport>()> factory);

// Builds the splash scene with the long-lived objects of the parts above the run controller.
void BuildSplashScene(engine::Engine& engine);

}  // namespace dobon::app_main
