/*
 * Wraps each answer with the generation it was posted under, so raising that number turns older
 * ones into no-ops wherever they wait.
 */
#include "platform/answer_queue.h"

#include "engine/engine.h"

namespace dobon::platform {

void AnswerQueue::Post(std::function<void()> answer) {
  if (!answer) return;
  auto run = [state = state_, generation = state_->generation, answer = std::move(answer)] {
    if (state->generation == generation) answer();
  };
  if (engine::PostToMainThread(run)) return;
  state_->waiting.push_back(std::move(run));
}

void AnswerQueue::CancelPending() {
  ++state_->generation;
  state_->waiting.clear();
}

std::size_t AnswerQueue::Poll() {
  std::vector<std::function<void()>> answers;
  // Emptied before running, so an answer that posts another leaves it for the next Poll().
  answers.swap(state_->waiting);
  for (auto& answer : answers) answer();
  return answers.size();
}

}  // namespace dobon::platform
