/*
 * Runs a scene's curtain as a small state machine: Open, Close and CloseAndLoad set the
 * controller's bools and start a move, and Update ends it when the controller reaches the matching
 * resting state. Immediate moves, and moves without a controller, settle inside the call. Input is
 * switched through SetInput, which remembers what it did so that OnDestroy can restore it. A scene
 * name waits in nextScene_ until the close is over.
 */
#include "shell/scene_changer.h"

#include "engine/engine.h"
#include "engine/game_object.h"

namespace dobon::shell {
namespace {

// Held weakly, so a destroyed curtain reads back as null and not as a dangling pointer.
engine::WeakRef<SceneChanger>& Current() {
  static engine::WeakRef<SceneChanger> current;
  return current;
}

}  // namespace

SceneChanger* SceneChanger::Instance() {
  return Current().Get();
}

void SceneChanger::Awake() {
  // The scene made last wins; the previous scene's curtain went with its scene.
  Current() = this;
  mode_ = MODE::STAY_CLOSE;
  isBusy_ = false;
  SetChildrenActive(true);
  if (engine::Animator* animator = Controller()) {
    animator->SetBool("open", false);
    animator->SetBool("immidiate", true);
  }
}

engine::Animator* SceneChanger::Controller() const {
  return Owner().GetComponent<engine::Animator>();
}

void SceneChanger::SetInput(bool enabled) {
  inputOff_ = !enabled;
  GetEngine().Events().SetEnabled(enabled);
}

void SceneChanger::OnDestroy() {
  if (inputOff_) GetEngine().Events().SetEnabled(true);
  // A newer curtain may have registered already, so the entry is cleared only if it is still this
  // one.
  if (Current().Get() == this) Current().Reset();
}

void SceneChanger::SetChildrenActive(bool active) const {
  for (engine::GameObject* child : Owner().Children()) child->SetActive(active);
}

void SceneChanger::Open(bool immidiate) {
  Owner().SetActive(true);
  if (engine::Animator* animator = Controller()) {
    animator->SetBool("immidiate", immidiate);
    animator->SetBool("open", true);
    SetChildrenActive(true);
    if (!immidiate) {
      SetInput(false);
      mode_ = MODE::OPEN;
      isBusy_ = true;
      return;
    }
  }
  // Reached with no controller or with immidiate set: the state is settled now, so Update has no
  // move to finish.
  SetInput(true);
  isBusy_ = false;
  mode_ = MODE::STAY_OPEN;
  SetChildrenActive(false);
}

void SceneChanger::Close(bool immidiate) {
  Owner().SetActive(true);
  if (engine::Animator* animator = Controller()) {
    animator->SetBool("immidiate", immidiate);
    animator->SetBool("open", false);
    SetChildrenActive(true);
    if (!immidiate) {
      SetInput(false);
      mode_ = MODE::CLOSE;
      isBusy_ = true;
      return;
    }
  }
  SetChildrenActive(true);
  SetInput(false);
  mode_ = MODE::STAY_CLOSE;
  isBusy_ = false;
}

void SceneChanger::CloseAndLoad(std::string_view nextScene) {
  Owner().SetActive(true);
  nextScene_ = std::string(nextScene);
  if (engine::Animator* animator = Controller()) {
    animator->SetBool("immidiate", false);
    animator->SetBool("open", false);
    SetChildrenActive(true);
    SetInput(false);
    mode_ = MODE::CLOSE;
    isBusy_ = true;
    return;
  }
  SetChildrenActive(false);
  SetInput(true);
  mode_ = MODE::STAY_CLOSE;
  isBusy_ = false;
  LoadNext();
}

void SceneChanger::LoadNext() {
  std::string next = std::move(nextScene_);
  nextScene_.clear();
  if (next.empty()) return;
  if (!GetEngine().Scenes().Load(next)) GetEngine().ReportError("Unknown scene: " + next);
}

void SceneChanger::Update() {
  engine::Animator* animator = Controller();
  if (!animator) return;
  const engine::Animator::StateInfo state = animator->GetCurrentStateInfo();
  // Mode and state must both match. CloseAndLoad on a curtain already resting closed therefore
  // passes at the next Update and loads then.
  if (mode_ == MODE::CLOSE && state.IsName(state_name_stay_close)) {
    isBusy_ = false;
    mode_ = MODE::STAY_CLOSE;
    // Input returns before LoadNext, so the next scene does not start with it off.
    SetInput(true);
    LoadNext();
  } else if (mode_ == MODE::OPEN && state.IsName(state_name_stay_open)) {
    isBusy_ = false;
    mode_ = MODE::STAY_OPEN;
    SetChildrenActive(false);
    SetInput(true);
  }
}

}  // namespace dobon::shell
