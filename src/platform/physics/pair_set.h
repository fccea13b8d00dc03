#pragma once
// A set of unordered pairs that remembers the order pairs were first added
// in, so that events built from it come out in the same order every run.

#include <cstddef>
#include <functional>
#include <unordered_set>
#include <utility>
#include <vector>

namespace platform {

class PairSet {
public:
    using Pair = std::pair<const void*, const void*>;

    bool contains(const void* a, const void* b) const { return members_.count(key(a, b)) != 0; }
    // Keeps the pair as given (a first); false if it was there already.
    bool insert(const void* a, const void* b) {
        if (!members_.insert(key(a, b)).second) return false;
        order_.emplace_back(a, b);
        return true;
    }
    const std::vector<Pair>& ordered() const { return order_; }
    std::size_t size() const { return order_.size(); }
    void eraseInvolving(const void* p) {
        std::erase_if(order_, [&](const Pair& q) {
            if (q.first != p && q.second != p) return false;
            members_.erase(key(q.first, q.second));
            return true;
        });
    }
    void clear() {
        order_.clear();
        members_.clear();
    }
    void swap(PairSet& other) noexcept {
        order_.swap(other.order_);
        members_.swap(other.members_);
    }

private:
    struct Hash {
        std::size_t operator()(const Pair& p) const noexcept {
            const std::size_t a = std::hash<const void*>{}(p.first);
            const std::size_t b = std::hash<const void*>{}(p.second);
            return a ^ (b + 0x9e3779b97f4a7c15ull + (a << 6) + (a >> 2));
        }
    };
    static Pair key(const void* a, const void* b) {
        return std::less<const void*>{}(a, b) ? Pair{a, b} : Pair{b, a};
    }

    std::vector<Pair> order_;
    std::unordered_set<Pair, Hash> members_;
};

}  // namespace platform
