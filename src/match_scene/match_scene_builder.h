#pragma once

namespace dobon::engine {
class Engine;
class GameObject;
}  // namespace dobon::engine

namespace dobon::content {
class IngameSound;
}  // namespace dobon::content

namespace dobon::match_scene {

// The card template the table copies 52 times.
void RegisterMatchSceneTemplates();

class DeckView;
class FxView;

// The card table "Table" with its camera, four hands, field and stock anchor.
DeckView* BuildCardTable(engine::Engine& engine);

// The match's cut-in host "FxView" under the canvas, hidden cut-ins for every kind and suit.
FxView* BuildCutins(engine::GameObject& canvas);

// The match sounds "IngameSound", their music and effects taken from the app's own sounds.
content::IngameSound* BuildMatchSounds(engine::Engine& engine);

// The scene "game": the card table with its camera, hands, field and stock, the action bar,
// timers, suit chooser, next-suit icon and guide navigator, the match sounds and icons, the
// popup host, the busy indicator, the curtain and the scene's controller.
void BuildGameScene(engine::Engine& engine);

// Registers the scene "game" (replacing any earlier builder of that name) and the rejoin
// popup shown on the menu scene.
void RegisterMatchScene(engine::Engine& engine);

}  // namespace dobon::match_scene
