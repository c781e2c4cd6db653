#pragma once

#include <functional>

namespace dobon::engine {
class Engine;
class GameObject;
}  // namespace dobon::engine

namespace dobon::shell {

// The curtain template every scene of the flow copies: "SceneChanger", an animated curtain
// (its picture is the child "Curtain") that rests in "StayClose" or "StayOpen".
void RegisterShellTemplates();

// The scene builders. The splash makes the objects kept across scene loads (the run
// controller, the API client, the audio player and the bundle registry and loader) unless
// they live already. The menu scene holds its root with the five pages and the two bars, the
// popup host, the busy indicator and the curtain. The gacha and match scenes hold a popup host,
// an indicator and a curtain; their presentations come later.
void BuildSplashScene(engine::Engine& engine);
void BuildMenuScene(engine::Engine& engine);
void BuildGachaScene(engine::Engine& engine);
void BuildGameScene(engine::Engine& engine);

// Builds the menu scene's home page "Home" under the given root; the plain page is built when
// it is empty or builds none. Set at start-up by the part that owns the home screen.
class HomePage;
using HomePageBuilder = std::function<HomePage*(engine::GameObject& parent)>;
void SetHomePageBuilder(HomePageBuilder builder);
bool HasHomePageBuilder();

// Builds the menu scene's collection page "Collection" under the given root, as the home page's
// builder does.
class MenuPage;
using CollectionPageBuilder = std::function<MenuPage*(engine::GameObject& parent)>;
void SetCollectionPageBuilder(CollectionPageBuilder builder);

// Registers the scenes "splash", "menu", "gacha" and "game".
void RegisterShellScenes(engine::Engine& engine);

}  // namespace dobon::shell
