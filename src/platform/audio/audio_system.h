#pragma once
// The audio mixer model: the sources that play, the global pause, the music
// and effects volumes, the music's cue, and a journal of what was played. One per engine:
// engine.service<AudioSystem>(). After the late per-frame hooks of each frame it moves every playing source
// on by the real frame time (a source started this frame starts counting next
// frame); while paused, only sources that ignore the pause move.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/music_cue.h"
#include "platform/audio/sound_kind.h"
#include "platform/engine_module.h"
#include "platform/ref.h"

namespace platform {

class AudioSource;
class Engine;

class AudioSystem : public EngineModule {
public:
    struct Play {
        std::string object;
        std::string clip;
        std::uint64_t frame = 0;
    };
    // The journal keeps the latest plays only.
    static constexpr std::size_t kJournalLength = 1024;

    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The global pause: every source holds its place until it is released.
    void setPaused(bool paused) { paused_ = paused; }
    bool paused() const { return paused_; }

    // The settings' volumes, 0..1, on top of each source's own; a value that is not a number changes
    // nothing. Music clips answer to the music volume, every other kind to the effects volume.
    float musicVolume() const { return musicVolume_; }
    float effectsVolume() const { return effectsVolume_; }
    void setMusicVolume(float v);
    void setEffectsVolume(float v);
    float volumeOf(SoundBus bus) const { return bus == SoundBus::Music ? musicVolume_ : effectsVolume_; }

    // The piece the music plays now.
    MusicCue musicCue() const { return musicCue_; }
    void setMusicCue(MusicCue cue) { musicCue_ = cue; }

    // Enabled sources on active objects, in the order they were enabled.
    std::vector<AudioSource*> sources();
    // The ones playing (isPlaying), for the mixer; it checks audible() for what to hear.
    std::vector<AudioSource*> playingSources();

    const std::deque<Play>& plays() const { return plays_; }
    // Plays in the journal from sources on objects of this name.
    std::size_t playsOf(std::string_view objectName) const;

    void afterLateUpdate() override;

private:
    friend class AudioSource;
    void add(AudioSource& source);
    void remove(AudioSource& source);
    void recordPlay(const AudioSource& source);

    Engine& engine_;
    bool paused_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    MusicCue musicCue_ = MusicCue::Menus;
    std::vector<Ref<AudioSource>> sources_;
    std::deque<Play> plays_;
};

}  // namespace platform
