#pragma once

#include <cstdint>

#include "engine/audio_clip.h"
#include "engine/component.h"

namespace dobon::engine {

// Plays one clip at a time on the audio clock (Clock::DspTime).
//
// Headless, there is no output device: the source is its own null mixer. Its position is
// derived from the audio clock, so it advances with unscaled time whatever the frame rate or
// the time scale, a scheduled start begins exactly at its time, and a clip that is not
// looping ends exactly at its length (the source then reads stopped, at position 0).
//
// States: stopped, playing (which includes waiting for a delayed or scheduled start, as
// sources report it) and paused. A source plays only while it is enabled on an active
// object; disabling it stops it.
class AudioSource : public Component {
 public:
  const AudioClipPtr& Clip() const { return clip_; }
  // Another clip stops the source and rewinds it.
  void SetClip(AudioClipPtr clip);
  bool Loop() const { return loop_; }
  void SetLoop(bool loop);
  float Volume() const { return volume_; }
  void SetVolume(float volume);  // clamped to 0..1; not a number counts as 0
  bool Mute() const { return mute_; }
  void SetMute(bool mute) { mute_ = mute; }

  // Starts now. A stopped source starts at its position (0 unless SetTime moved it); a
  // playing or paused one begins again at 0. Nothing without a clip or while disabled.
  void Play();
  // As Play, after `seconds` of the audio clock (0 or less: now).
  void PlayDelayed(double seconds);
  // As Play, at that time of the audio clock (a time already past: now).
  void PlayScheduled(double dsp_time);
  // Stops and rewinds to 0.
  void Stop();
  // Holds the position (or what is left of a delay) until UnPause. Only while playing.
  void Pause();
  void UnPause();

  // Playing or waiting to start; false when stopped, paused or at the end of its clip.
  bool IsPlaying() const;
  bool IsPaused() const { return state_ == State::kPaused; }
  // Playing and past its start: what an output device should be sounding now.
  bool IsSounding() const;

  // Position in the clip in seconds (within the clip when looping).
  double Time() const;
  // Moves the position, clamped to the clip; also while playing or paused.
  void SetTime(double seconds);
  // The position in frames of the clip.
  std::int64_t TimeSamples() const;
  void SetTimeSamples(std::int64_t samples);

 protected:
  void OnDisable() override { Stop(); }

 private:
  enum class State { kStopped, kPlaying, kPaused };

  double Now() const;
  // The time the position is read at: now, or the moment of the pause.
  double ReadTime() const;
  // Seconds played since the start, not wrapped for looping.
  double Played() const;
  bool Ended() const;
  // A source that ran past the end of its clip becomes stopped.
  void Settle();
  void StartAt(double dsp_time);
  // Plays on from `position` at the read time (or at the start still to come).
  void Reanchor(double position);

  AudioClipPtr clip_;
  bool loop_ = false;
  float volume_ = 1.0f;
  bool mute_ = false;
  State state_ = State::kStopped;
  double start_dsp_ = 0.0;       // audio time at which start_position_ is played
  double start_position_ = 0.0;  // seconds into the clip
  double paused_at_ = 0.0;       // audio time of the pause
  double stopped_position_ = 0.0;
};

}  // namespace dobon::engine
