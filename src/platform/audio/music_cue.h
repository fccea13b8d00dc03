#pragma once
// Which piece the music plays: each kind of scene, and each moment of a level,
// has its own, and the music crossfades when the cue changes.

namespace platform {

enum class MusicCue { Menus, Driving, CutScene, Win, Fail };

inline constexpr int kMusicCueCount = static_cast<int>(MusicCue::Fail) + 1;

// The completion and failure panels come with the global pause, and their music is what they play:
// these pieces are not held by the pause.
constexpr bool playsThroughPause(MusicCue cue) {
    return cue == MusicCue::Win || cue == MusicCue::Fail;
}

}  // namespace platform
