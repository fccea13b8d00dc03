#pragma once
// A sound by name and length; the backend makes its samples.

#include <cmath>
#include <string>

namespace platform {

class AudioClip {
public:
    AudioClip() = default;
    // A length that is negative or not finite counts as 0.
    AudioClip(std::string name, double lengthSeconds)
        : name_(std::move(name)),
          length_(std::isfinite(lengthSeconds) && lengthSeconds > 0.0 ? lengthSeconds : 0.0) {}

    const std::string& name() const { return name_; }
    double length() const { return length_; }
    bool empty() const { return name_.empty(); }

private:
    std::string name_;
    double length_ = 0.0;
};

}  // namespace platform
