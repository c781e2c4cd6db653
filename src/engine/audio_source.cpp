/*
 * Works out the position from the audio clock whenever it is asked for, with no update per frame.
 * Unless stopped, a source is described by an anchor: start_position_ is played at start_dsp_, and
 * seeking, resuming or switching the loop rewrites that pair. Nothing runs when a clip ends, so
 * state_ may still say playing afterwards; Ended() detects this for the const readers, and
 * Settle() turns it into a real stop before a change that depends on it.
 */
#include "engine/audio_source.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/engine.h"

namespace dobon::engine {
namespace {

double ClampToClip(double seconds, const AudioClipPtr& clip) {
  // Written as a negated comparison so that NaN gives 0 as well.
  if (!clip || !(seconds > 0.0)) return 0.0;
  return std::min(seconds, clip->Length());
}

}  // namespace

void AudioSource::SetClip(AudioClipPtr clip) {
  if (clip == clip_) return;
  Stop();
  clip_ = std::move(clip);
}

void AudioSource::SetLoop(bool loop) {
  // Must come before loop_ changes: a clip that had already run out would otherwise no longer
  // count as ended and would start sounding again.
  Settle();
  if (loop == loop_) return;
  // Keep the position within the clip, so that a loop that is switched off plays to the end of
  // the round it is in.
  const double position = Time();
  loop_ = loop;
  // After 2.25 s of a looping 2 s clip the position is 0.25; without the new anchor Played() would
  // stay at 2.25 and the source would end at once.
  if (state_ != State::kStopped) Reanchor(position);
}

void AudioSource::SetVolume(float volume) {
  volume_ = volume > 0.0f ? std::min(volume, 1.0f) : 0.0f;
}

void AudioSource::Play() {
  PlayScheduled(Now());
}

void AudioSource::PlayDelayed(double seconds) {
  PlayScheduled(Now() + (seconds > 0.0 && std::isfinite(seconds) ? seconds : 0.0));
}

void AudioSource::PlayScheduled(double dsp_time) {
  if (!clip_ || !IsActiveAndEnabled()) return;
  Settle();
  // Clears the position of a running source, so it begins again at 0; a stopped one skips this and
  // keeps what SetTime gave it.
  if (state_ != State::kStopped) Stop();
  const double now = Now();
  StartAt(dsp_time > now && std::isfinite(dsp_time) ? dsp_time : now);
}

void AudioSource::StartAt(double dsp_time) {
  state_ = State::kPlaying;
  start_dsp_ = dsp_time;
  start_position_ = stopped_position_;
  stopped_position_ = 0.0;
}

void AudioSource::Stop() {
  state_ = State::kStopped;
  stopped_position_ = 0.0;
}

void AudioSource::Pause() {
  // Without this, a clip that had run out would become paused instead of stopped.
  Settle();
  if (state_ != State::kPlaying) return;
  paused_at_ = Now();
  state_ = State::kPaused;
}

// Started at 10, paused at 12 and resumed at 15, the start becomes 13, so 2 seconds count as
// played, as before.
void AudioSource::UnPause() {
  if (state_ != State::kPaused) return;
  // The whole schedule moves on by the length of the pause, a start still to come included.
  start_dsp_ += Now() - paused_at_;
  state_ = State::kPlaying;
}

bool AudioSource::IsPlaying() const {
  return state_ == State::kPlaying && !Ended();
}

bool AudioSource::IsSounding() const {
  return IsPlaying() && Now() >= start_dsp_;
}

double AudioSource::Time() const {
  if (state_ == State::kStopped) return stopped_position_;
  // Also covers a missing or empty clip, so below there is a clip to read and fmod never divides
  // by 0.
  if (Ended()) return 0.0;
  const double played = Played();
  const double length = clip_->Length();
  return loop_ ? std::fmod(played, length) : played;
}

void AudioSource::SetTime(double seconds) {
  Settle();
  const double position = ClampToClip(seconds, clip_);
  if (state_ == State::kStopped) {
    stopped_position_ = position;
  } else {
    Reanchor(position);
  }
}

std::int64_t AudioSource::TimeSamples() const {
  if (!clip_) return 0;
  const auto samples = static_cast<std::int64_t>(Time() * clip_->Frequency());
  return std::clamp<std::int64_t>(samples, 0, clip_->Samples());
}

void AudioSource::SetTimeSamples(std::int64_t samples) {
  if (!clip_) return;
  SetTime(static_cast<double>(samples) / clip_->Frequency());
}

double AudioSource::Now() const {
  return GetEngine().GetClock().DspTime();
}

double AudioSource::ReadTime() const {
  return state_ == State::kPaused ? paused_at_ : Now();
}

double AudioSource::Played() const {
  const double at = ReadTime();
  // Before a start still to come, the position stands still.
  return at > start_dsp_ ? start_position_ + (at - start_dsp_) : start_position_;
}

bool AudioSource::Ended() const {
  if (state_ == State::kStopped) return false;
  // A clip of no length has nothing to play, looping or not.
  if (!clip_ || clip_->Samples() == 0) return true;
  return !loop_ && Played() >= clip_->Length();
}

void AudioSource::Settle() {
  if (Ended()) Stop();
}

void AudioSource::Reanchor(double position) {
  start_position_ = position;
  const double at = ReadTime();
  // A start still ahead keeps its time and only the position changes. While paused, the anchor
  // lands on paused_at_, and UnPause later shifts it by the pause.
  if (at > start_dsp_) start_dsp_ = at;
}

}  // namespace dobon::engine
