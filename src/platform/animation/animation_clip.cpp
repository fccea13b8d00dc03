/*
 * Holds keyframe tracks and turns a state's running time into offsets from a rest pose. addTrack
 * checks and sorts the keys and updates the clip's length, which clipTime uses to wrap or hold the
 * time. The result goes to sampleVector or sampleRotation, which rely on the sorted order and on
 * at least one key.
 */
#include "platform/animation/animation_clip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace platform {

namespace {

bool finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The two keys around `time` and the fraction between them.
template <class F>
auto interpolate(const AnimationClip::Track& track, float time, F&& blend) {
    // Strictly between the end keys, upper_bound gives the first key later than time, so both
    // neighbours exist. Keys at 0 and 2 with time 0.5 give a fraction of 0.25.
    const auto& k = track.keys;
    if (time <= k.front().time || k.size() == 1) return blend(k.front().value, k.front().value, 0.0f);
    if (time >= k.back().time) return blend(k.back().value, k.back().value, 0.0f);
    const auto next = std::upper_bound(k.begin(), k.end(), time,
                                       [](float t, const AnimationClip::Key& key) { return t < key.time; });
    const auto prev = next - 1;
    const float span = next->time - prev->time;
    const float t = span > 0.0f ? (time - prev->time) / span : 1.0f;
    return blend(prev->value, next->value, t);
}

// The keys around `time` (by index) and the fraction between them.
struct Between {
    std::size_t from, to;
    float t;
};

// Same search as interpolate, but it returns indices so that sampleRotation can use the prepared
// quaternions. Equal indices mean that an end value holds.
Between locate(const AnimationClip::Track& track, float time) {
    const auto& k = track.keys;
    if (time <= k.front().time || k.size() == 1) return {0, 0, 0.0f};
    if (time >= k.back().time) return {k.size() - 1, k.size() - 1, 0.0f};
    const auto next = std::upper_bound(k.begin(), k.end(), time,
                                       [](float t, const AnimationClip::Key& key) { return t < key.time; });
    const auto prev = next - 1;
    const float span = next->time - prev->time;
    return {static_cast<std::size_t>(prev - k.begin()), static_cast<std::size_t>(next - k.begin()),
            span > 0.0f ? (time - prev->time) / span : 1.0f};
}

}  // namespace

AnimationClip& AnimationClip::addTrack(std::string target, AnimatedProperty property, std::vector<Key> keys) {
    if (keys.empty())
        throw std::invalid_argument("animation clip '" + name_ + "': a track needs at least one key");
    for (const Key& key : keys) {
        if (!std::isfinite(key.time) || key.time < 0.0f || !finite(key.value)) {
            throw std::invalid_argument("animation clip '" + name_ +
                                        "': key times must be finite and not negative, values finite");
        }
    }
    // Stable, so keys with equal times stay in the order given; between other keys such a pair
    // makes a jump from the first value to the second.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    length_ = std::max(length_, keys.back().time);
    std::vector<Quat> turns;
    // Sampled every frame by every animator playing the clip: the conversion is done here, once.
    if (property == AnimatedProperty::Rotation) {
        for (const Key& key : keys) turns.push_back(fromEuler(key.value));
    }
    tracks_.push_back({std::move(target), property, std::move(keys), std::move(turns)});
    return *this;
}

// The first match wins; the pointer is valid until the next addTrack, which may move the tracks.
const AnimationClip::Track* AnimationClip::findTrack(const std::string& target,
                                                     AnimatedProperty property) const {
    for (const Track& t : tracks_) {
        if (t.target == target && t.property == property) return &t;
    }
    return nullptr;
}

// With a length of 2, a state time of 5 becomes 1 when looping and 2 otherwise. A looping clip at
// exactly 2 is back at 0.
float AnimationClip::clipTime(float stateTime) const {
    if (!std::isfinite(stateTime) || stateTime <= 0.0f) return 0.0f;
    if (length_ <= 0.0f) return 0.0f;
    if (!loop_) return std::min(stateTime, length_);
    return std::fmod(stateTime, length_);
}

Vec3 AnimationClip::sampleVector(const Track& track, float time) {
    return interpolate(track, time, [](Vec3 a, Vec3 b, float t) { return a + (b - a) * t; });
}

Quat AnimationClip::sampleRotation(const Track& track, float time) {
    // Track is a public struct, so one filled in by hand may lack its quaternions; its keys are
    // converted here on each call.
    if (track.turns.size() != track.keys.size()) {
        return interpolate(track, time, [](Vec3 a, Vec3 b, float t) {
            return glm::normalize(glm::slerp(fromEuler(a), fromEuler(b), t));
        });
    }
    const Between at = locate(track, time);
    if (at.from == at.to) return glm::normalize(track.turns[at.from]);
    // The shorter arc means keys at 0 and 270 degrees turn 90 degrees the other way; longer turns
    // need keys in between.
    return glm::normalize(glm::slerp(track.turns[at.from], track.turns[at.to], at.t));
}

Vec3 AnimationClip::neutralOffset(AnimatedProperty property) {
    return property == AnimatedProperty::Scale ? Vec3{1.0f} : Vec3{0.0f};
}

AnimationClip AnimationClip::scaleRamp(std::string name, Vec3 from, Vec3 to, float seconds) {
    AnimationClip clip(std::move(name), false);
    // Negative seconds become 0 because addTrack throws on a negative key time.
    clip.addTrack("", AnimatedProperty::Scale, {{0.0f, from}, {std::max(seconds, 0.0f), to}});
    return clip;
}

}  // namespace platform
