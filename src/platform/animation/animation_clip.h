#pragma once
// A procedural animation: tracks of keyframes that move, turn or scale the
// animated object or one of its descendants. Values are offsets from the
// target's rest pose (its pose when the animator first touched it): positions
// are added, rotations (Euler degrees) are applied after the rest rotation,
// scales multiply. Between keys values are interpolated linearly (rotations
// along the shorter arc); before the first key and after the last the end
// value holds.

#include <string>
#include <vector>

#include "platform/math.h"

namespace platform {

enum class AnimatedProperty { Position, Rotation, Scale };

class AnimationClip {
public:
    struct Key {
        float time = 0.0f;
        Vec3 value{0.0f};
    };
    struct Track {
        // Path of child names from the animated object ("Arm/Hand"); empty: the object itself.
        std::string target;
        AnimatedProperty property = AnimatedProperty::Position;
        std::vector<Key> keys;
        // A rotation track's keys as quaternions, made once when the track is added.
        std::vector<Quat> turns;
    };

    AnimationClip() = default;
    explicit AnimationClip(std::string name, bool loop = false) : name_(std::move(name)), loop_(loop) {}

    const std::string& name() const { return name_; }
    bool loop() const { return loop_; }
    void setLoop(bool on) { loop_ = on; }
    // The time of the last key of any track.
    float length() const { return length_; }

    // Keys are sorted by time. A track without keys, or with a time or value that is not finite
    // or a negative time, is refused with std::invalid_argument.
    AnimationClip& addTrack(std::string target, AnimatedProperty property, std::vector<Key> keys);
    const std::vector<Track>& tracks() const { return tracks_; }
    const Track* findTrack(const std::string& target, AnimatedProperty property) const;

    // Clip time for a time in the state: wraps when looping, else holds at the end.
    float clipTime(float stateTime) const;
    // Offset of a track at a clip time; rotation offsets as quaternions.
    static Vec3 sampleVector(const Track& track, float time);
    static Quat sampleRotation(const Track& track, float time);
    // The offset that leaves the rest pose as it is.
    static Vec3 neutralOffset(AnimatedProperty property);

    // A clip that scales its object from `from` to `to` in `seconds` (the appearing and
    // disappearing of a dialog box).
    static AnimationClip scaleRamp(std::string name, Vec3 from, Vec3 to, float seconds);

private:
    std::string name_;
    bool loop_ = false;
    float length_ = 0.0f;
    std::vector<Track> tracks_;
};

}  // namespace platform
