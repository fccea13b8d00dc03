#pragma once
// Keys, pointer buttons and named axes. Backends and tests feed it between
// frames; at the start of each frame it works out what was pressed, held and
// released during that frame. A key the interface has used (the back key that
// closed a panel, an arrow that moved the focus) is claimed: the game does not
// see it from then until it has been let go.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/math.h"

namespace platform {

enum class Key {
    Escape,  // also the device's back key
    Return,
    Space,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    W,
    A,
    S,
    D,
    H,
    R,
    P,
    LeftShift,
    F,
    Tab,
    F3,  // the frame-rate display
};

class Input {
public:
    // Feeding, between frames.
    void setKey(Key key, bool down);
    // Down and up within one frame: both pressed and released that frame.
    void tapKey(Key key);
    void setPointerButton(int button, bool down);
    void setPointerPosition(Vec2 screenPixels) { pendingPointer_ = screenPixels; }
    // Named axes ("Horizontal", "Mouse X", "Mouse ScrollWheel"): the value read during the next frame.
    void setAxis(const std::string& name, float value) { pendingAxes_[name] = value; }
    // Clears the per-frame axes that describe motion (pointer deltas, wheel) after one frame.
    void setAxisForOneFrame(const std::string& name, float value);

    // Reading, during a frame. A claimed key reads as up.
    bool getKey(Key key) const { return held_.count(key) != 0 && !claimed_.count(key); }
    bool getKeyDown(Key key) const { return pressed_.count(key) != 0 && !claimed_.count(key); }
    bool getKeyUp(Key key) const { return released_.count(key) != 0 && !claimed_.count(key); }
    // The interface took this key: hidden from the readers above, in this frame and every later one
    // until its release has passed.
    void claim(Key key) { claimed_.insert(key); }
    bool claimed(Key key) const { return claimed_.count(key) != 0; }
    // Held, claimed or not: for the interface that claimed it.
    bool heldIgnoringClaims(Key key) const { return held_.count(key) != 0; }
    bool getPointerButton(int button) const { return heldButtons_.count(button) != 0; }
    bool getPointerButtonDown(int button) const { return pressedButtons_.count(button) != 0; }
    bool getPointerButtonUp(int button) const { return releasedButtons_.count(button) != 0; }
    Vec2 pointerPosition() const { return pointer_; }
    float getAxis(const std::string& name) const;

    // Called by the engine at the start of each frame.
    void beginFrame();

private:
    struct Event {
        bool isKey;
        int code;
        bool down;
    };
    std::vector<Event> events_;
    std::set<Key> held_, pressed_, released_, claimed_;
    std::set<int> heldButtons_, pressedButtons_, releasedButtons_;
    Vec2 pointer_{0.0f}, pendingPointer_{0.0f};
    std::map<std::string, float> axes_, pendingAxes_;
    std::set<std::string> oneFrameAxes_;
};

// The cross-platform virtual input: axes written by on-screen controls,
// backends or the bot, read by cameras and the vehicle.
class VirtualInput {
public:
    void setAxis(const std::string& name, float value) { axes_[name] = value; }
    float getAxis(const std::string& name) const;
    void clear() { axes_.clear(); }

private:
    std::map<std::string, float> axes_;
};

}  // namespace platform
