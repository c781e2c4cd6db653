#pragma once

namespace dobon::engine {
class Engine;
}

namespace dobon::checker {

// The card checker's two scenes, "Checker_Out" (the card browser) and "Checker_In" (the effect
// replay), with the templates of their popups. The long-lived services they use (audio, bundle
// loader and registry, image and icon loaders, title assets) are those the first scene made.
void RegisterCheckerScenes(engine::Engine& engine);

void BuildBrowserScene(engine::Engine& engine);
void BuildReplayScene(engine::Engine& engine);

}  // namespace dobon::checker
