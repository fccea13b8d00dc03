#pragma once
// The paths of the followers of one engine, each built once: followers given the same points
// share one path (traffic on one loop, people on one sidewalk). A path goes when its last
// follower lets go of it.

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/math.h"
#include "platform/paths/catmull_rom_path.h"

namespace platform {

class Engine;

class PathCache {
public:
    explicit PathCache(Engine& /*engine*/) {}

    // The path through exactly these points, built now or shared with whoever built it before.
    std::shared_ptr<const CatmullRomPath> get(const std::vector<Vec3>& points, bool closed);
    // Paths still held by someone.
    std::size_t size() const;

private:
    struct Entry {
        std::size_t hash;
        std::vector<Vec3> points;
        bool closed;
        std::weak_ptr<const CatmullRomPath> path;
    };
    std::vector<Entry> entries_;
};

}  // namespace platform
