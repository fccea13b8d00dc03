#pragma once
// Moves its object along a smooth path at a steady speed of game time, facing
// the way it goes (turned and tipped, never rolled). It moves in the per-frame
// step, so it stands still while the game is paused and while it is
// disabled. On an object with a kinematic body moving the transform is
// enough: the physics takes kinematic poses from transforms.

#include <memory>
#include <vector>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/paths/catmull_rom_path.h"
#include "platform/ref.h"

namespace platform {

class PathFollower : public Component {
public:
    PathFollower();

    // World points of the path; when empty, the children of `pathObject`, in child order.
    std::vector<Vec3> points;
    Ref<GameObject> pathObject;
    // A closed path loops; an open one stops at its end.
    bool closed = false;
    // World units per second of game time; negative runs the path backwards.
    float speed = 5.0f;
    // Where on the path the object starts, as a distance from the first point.
    float startOffset = 0.0f;
    bool faceAlongPath = true;

    // Stops for `seconds` of game time, then goes on by itself; 0 stops until resume().
    void pause(float seconds);
    // Goes on from the point where it stopped.
    void resume();
    bool isPaused() const { return paused_; }
    // Game seconds until a timed pause ends; 0 when not paused or paused until resume().
    float pauseSecondsLeft() const { return paused_ ? pauseLeft_ : 0.0f; }

    // Distance moved along the path since the start, laps included.
    float distanceTravelled() const { return travelled_; }
    // Where the object is now, as a distance from the first point.
    float pathPosition() const { return position_; }
    float pathLength() const { return path_->length(); }
    // An open path has been run to its end (its start, when running backwards).
    bool reachedEnd() const;
    const CatmullRomPath& path() const { return *path_; }
    // Reads the control points again (after the path object moved, say); the distance along the
    // path is kept. Followers of the same points share one path.
    void rebuildPath();

    void onStart() override;
    void onUpdate() override;

private:
    void place();
    bool checkedNumbers();

    std::shared_ptr<const CatmullRomPath> path_;
    // Where on the path the last reading was: a follower moves a little each frame.
    CatmullRomPath::Cursor cursor_ = 0;
    float position_ = 0.0f;
    float travelled_ = 0.0f;
    bool paused_ = false;
    float pauseLeft_ = 0.0f;
    bool reportedBadNumbers_ = false;
};

}  // namespace platform
