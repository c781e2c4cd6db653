#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/audio_clip.h"
#include "engine/weak_ref.h"

struct Mix_Chunk;

namespace dobon::engine {
class AudioSource;
class Engine;
}  // namespace dobon::engine

namespace dobon::render {

// Sound through SDL_mixer. The engine's audio sources stay the authority: after each frame
// the output makes the device sound what the sources sound on the audio clock (a delayed or
// scheduled start begins when the clock gets there, a source that stopped, paused or ran out
// is silenced, a moved position is played from there) at their volume, muted ones silent.
// Clips are decoded from the files they were read from. Without a device it stays silent and
// the engine keeps time as it does headless. Main thread only; one at a time.
class SoundOutput {
 public:
  // Never null; IsOpen() tells whether a device took it.
  static std::unique_ptr<SoundOutput> Open(std::string* error = nullptr);
  ~SoundOutput();
  SoundOutput(const SoundOutput&) = delete;
  SoundOutput& operator=(const SoundOutput&) = delete;

  bool IsOpen() const { return open_; }
  // After each frame (the engine's present hook).
  void Follow(engine::Engine& engine);

  // The device channel sounding the source, or -1.
  int ChannelOf(const engine::AudioSource& source) const;
  // Clips kept decoded, for tests of their release.
  std::size_t DecodedClips() const { return chunks_.size(); }

 private:
  struct Voice {
    engine::WeakRef<engine::AudioSource> source;
    engine::AudioClipPtr clip;
    int channel = -1;                 // -1: the device played it out
    double startedAt = 0;             // audio clock
    double startedFrom = 0;           // position in the clip
    std::unique_ptr<Mix_Chunk> part;  // the rest of the clip from a position
  };
  SoundOutput() = default;
  Mix_Chunk* ChunkOf(const engine::AudioClipPtr& clip);
  void Start(engine::AudioSource& source, double now);
  void Silence(Voice& voice);

  bool open_ = false;
  int frequency_ = 0;
  int frameBytes_ = 0;
  struct Decoded {
    std::weak_ptr<const engine::AudioClip> clip;
    Mix_Chunk* chunk = nullptr;
  };
  std::map<const engine::AudioClip*, Decoded> chunks_;
  std::map<const engine::AudioSource*, Voice> voices_;
};

}  // namespace dobon::render
