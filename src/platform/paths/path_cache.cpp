/*
 * Hands out one shared path for each distinct list of points and closed flag. A lookup compares
 * hash and flag first, then the points themselves, so two lists with the same hash are still told
 * apart. Entries hold their path weakly, so the cache never keeps one alive.
 */
#include "platform/paths/path_cache.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string_view>

namespace platform {

namespace {

std::size_t hashOf(const std::vector<Vec3>& points, bool closed) {
    const std::string_view bytes(reinterpret_cast<const char*>(points.data()), points.size() * sizeof(Vec3));
    return std::hash<std::string_view>{}(bytes) ^ (closed ? 0x9e3779b97f4a7c15ull : 0u);
}

bool samePoints(const std::vector<Vec3>& a, const std::vector<Vec3>& b) {
    // Bit for bit: a path of points that compare equal but differ (0 and -0) is built apart.
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(Vec3)) == 0;
}

}  // namespace

std::shared_ptr<const CatmullRomPath> PathCache::get(const std::vector<Vec3>& points, bool closed) {
    const std::size_t hash = hashOf(points, closed);
    for (const Entry& e : entries_) {
        if (e.hash != hash || e.closed != closed || !samePoints(e.points, points)) continue;
        // Null when the last holder has let go; the search then runs on and a fresh path is built.
        if (auto path = e.path.lock()) return path;
    }
    // Dead entries are swept out here, just before the list grows.
    std::erase_if(entries_, [](const Entry& e) { return e.path.expired(); });
    auto path = std::make_shared<const CatmullRomPath>(points, closed);
    entries_.push_back({hash, points, closed, path});
    return path;
}

std::size_t PathCache::size() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.path.expired(); }));
}

}  // namespace platform
