#include "render/sound_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <vector>

#include "engine/audio_source.h"
#include "engine/engine.h"
#include "render/sdl_system_calls.h"

namespace dobon::render {
namespace {

// Farther apart than this, the device is brought back to the source's position.
constexpr double kDriftSeconds = 0.15;
constexpr int kChannels = 32;

}  // namespace

std::unique_ptr<SoundOutput> SoundOutput::Open(std::string* error) {
  std::unique_ptr<SoundOutput> out(new SoundOutput());
  SdlSystemCalls system;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = std::string("SDL audio: ") + SDL_GetError();
    return out;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    if (error) *error = std::string("SDL_mixer: ") + Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return out;
  }
  Uint16 format = 0;
  int channels = 0;
  Mix_QuerySpec(&out->frequency_, &format, &channels);
  out->frameBytes_ = SDL_AUDIO_BITSIZE(format) / 8 * channels;
  Mix_AllocateChannels(kChannels);
  out->open_ = out->frequency_ > 0 && out->frameBytes_ > 0;
  return out;
}

SoundOutput::~SoundOutput() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  voices_.clear();
  for (auto& [key, decoded] : chunks_) Mix_FreeChunk(decoded.chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

int SoundOutput::ChannelOf(const engine::AudioSource& source) const {
  const auto found = voices_.find(&source);
  return found == voices_.end() ? -1 : found->second.channel;
}

Mix_Chunk* SoundOutput::ChunkOf(const engine::AudioClipPtr& clip) {
  if (!clip || clip->FileBytes().empty()) return nullptr;
  auto found = chunks_.find(clip.get());
  if (found != chunks_.end()) {
    if (found->second.clip.lock() == clip) return found->second.chunk;
    Mix_FreeChunk(found->second.chunk);  // a new clip at the address of one that is gone
    chunks_.erase(found);
  }
  const std::string& bytes = clip->FileBytes();
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  // A clip the device cannot decode is remembered too, so it is not tried every frame.
  chunks_[clip.get()] = {clip, chunk};
  return chunk;
}

void SoundOutput::Silence(Voice& voice) {
  if (voice.channel >= 0) Mix_HaltChannel(voice.channel);
  voice.channel = -1;
}

void SoundOutput::Start(engine::AudioSource& source, double now) {
  Voice& voice = voices_[&source];
  Silence(voice);
  voice.source = &source;
  voice.clip = source.Clip();
  voice.startedAt = now;
  voice.startedFrom = source.Time();
  voice.part.reset();
  Mix_Chunk* whole = ChunkOf(voice.clip);
  if (!whole) return;
  Mix_Chunk* play = whole;
  const auto frames = static_cast<Uint32>(std::floor(voice.startedFrom * frequency_));
  const Uint32 offset = frames * static_cast<Uint32>(frameBytes_);
  bool loop_whole = source.Loop();
  if (offset > 0 && offset < whole->alen) {
    // The rest of the clip from the position; a loop goes round from the start afterwards.
    voice.part = std::make_unique<Mix_Chunk>(
        Mix_Chunk{0, whole->abuf + offset, whole->alen - offset, MIX_MAX_VOLUME});
    play = voice.part.get();
    loop_whole = false;
  } else if (offset >= whole->alen) {
    return;
  }
  voice.channel = Mix_PlayChannel(-1, play, loop_whole ? -1 : 0);
}

void SoundOutput::Follow(engine::Engine& engine) {
  if (!open_) return;
  const double now = engine.GetClock().DspTime();
  std::vector<engine::AudioSource*> sources;
  for (engine::GameObject* root : engine.RootObjects()) {
    for (auto* s : root->GetComponentsInChildren<engine::AudioSource>()) sources.push_back(s);
  }
  // What no longer sounds, or sounds another clip, goes quiet.
  for (auto it = voices_.begin(); it != voices_.end();) {
    engine::AudioSource* source = it->second.source.Get();
    if (!source || !source->IsSounding() || source->Clip() != it->second.clip) {
      Silence(it->second);
      it = voices_.erase(it);
    } else {
      ++it;
    }
  }
  // A clip that is gone is sounded by no voice now (each voice holds its clip): its decoded copy
  // goes with it, or every clip a bundle ever loaded would stay decoded.
  std::erase_if(chunks_, [](const auto& entry) {
    if (!entry.second.clip.expired()) return false;
    if (entry.second.chunk) Mix_FreeChunk(entry.second.chunk);
    return true;
  });
  for (engine::AudioSource* source : sources) {
    if (!source->IsSounding() || !source->Clip()) continue;
    auto found = voices_.find(source);
    if (found == voices_.end()) {
      Start(*source, now);
      found = voices_.find(source);
    } else {
      Voice& voice = found->second;
      const double length = voice.clip->Length();
      double expected = voice.startedFrom + (now - voice.startedAt);
      if (source->Loop() && length > 0) expected = std::fmod(expected, length);
      double drift = std::fabs(expected - source->Time());
      if (source->Loop() && length > 0) drift = std::min(drift, length - drift);
      const bool played_out = voice.channel >= 0 && !Mix_Playing(voice.channel);
      if (played_out) voice.channel = -1;
      // A loop that began part-way plays its rounds from the start; a moved position plays
      // from there.
      if (drift > kDriftSeconds || (played_out && source->Loop())) Start(*source, now);
    }
    const Voice& voice = found->second;
    if (voice.channel >= 0) {
      const float volume = source->Mute() ? 0.0f : source->Volume();
      Mix_Volume(voice.channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
    }
  }
}

}  // namespace dobon::render
