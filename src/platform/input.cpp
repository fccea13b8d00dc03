/*
 * Queues key and button changes as they arrive and turns them into one frame's pressed, held and
 * released sets. Input's setters touch only pending state, so readers see nothing of a change
 * until beginFrame has replayed the queue. That call must come once per frame, before the readers.
 */
#include "platform/input.h"

namespace platform {

void Input::setKey(Key key, bool down) {
    events_.push_back({true, static_cast<int>(key), down});
}

void Input::tapKey(Key key) {
    setKey(key, true);
    setKey(key, false);
}

void Input::setPointerButton(int button, bool down) {
    events_.push_back({false, button, down});
}

void Input::setAxisForOneFrame(const std::string& name, float value) {
    pendingAxes_[name] = value;
    oneFrameAxes_.insert(name);
}

float Input::getAxis(const std::string& name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
}

void Input::beginFrame() {
    // A claim lasts until the frame after the key's release.
    std::erase_if(claimed_, [this](Key k) { return !held_.count(k); });
    pressed_.clear();
    released_.clear();
    pressedButtons_.clear();
    releasedButtons_.clear();
    for (const Event& e : events_) {
        if (e.isKey) {
            const Key k = static_cast<Key>(e.code);
            // A repeated down for a held key is ignored, so auto-repeat gives one press. A tap
            // enters and leaves the held set in one replay, yet stays in both the pressed and
            // released sets.
            if (e.down && !held_.count(k)) {
                held_.insert(k);
                pressed_.insert(k);
            } else if (!e.down && held_.count(k)) {
                held_.erase(k);
                released_.insert(k);
            }
        } else if (e.down && !heldButtons_.count(e.code)) {
            heldButtons_.insert(e.code);
            pressedButtons_.insert(e.code);
        } else if (!e.down && heldButtons_.count(e.code)) {
            heldButtons_.erase(e.code);
            releasedButtons_.insert(e.code);
        }
    }
    events_.clear();
    pointer_ = pendingPointer_;
    axes_ = pendingAxes_;
    // Dropped only after the copy, so the value reads for this frame and as 0 in the next unless
    // set again.
    for (const auto& name : oneFrameAxes_) pendingAxes_.erase(name);
    oneFrameAxes_.clear();
}

float VirtualInput::getAxis(const std::string& name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
}

}  // namespace platform
