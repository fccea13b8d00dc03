#pragma once
// A scene load that runs over several frames. Progress goes from 0 up to 0.9
// while it loads and stays at 0.9 while activation is not allowed; once
// allowed, the new scene takes over at the end of that frame and the
// operation reports done with progress 1.

#include <string>

namespace platform {

class AsyncLoad {
public:
    explicit AsyncLoad(std::string sceneName) : sceneName_(std::move(sceneName)) {}
    const std::string& sceneName() const { return sceneName_; }
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    // The load will never happen: its scene is unknown, or another load replaced the scene first.
    bool cancelled() const { return cancelled_; }
    bool allowSceneActivation = true;

private:
    friend class Engine;
    std::string sceneName_;
    float progress_ = 0.0f;
    int framesLoaded_ = 0;
    bool done_ = false;
    bool cancelled_ = false;
};

}  // namespace platform
