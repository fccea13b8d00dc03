#pragma once
// A set of unordered pairs that remembers the order pairs were first added
// in, so that events built from it come out in the same order every run.
//
// Filled and emptied every physics step, so it keeps its memory: members sit
// in an open table of slots that clear() only marks empty.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace platform {

class PairSet {
public:
    using Pair = std::pair<const void*, const void*>;

    bool contains(const void* a, const void* b) const {
        return !slots_.empty() && slots_[find(key(a, b))].first;
    }
    // Keeps the pair as given (a first); false if it was there already.
    bool insert(const void* a, const void* b) {
        if ((order_.size() + 1) * 2 > slots_.size()) grow();
        const Pair k = key(a, b);
        const std::size_t i = find(k);
        if (slots_[i].first) return false;
        slots_[i] = k;
        used_.push_back(i);
        order_.emplace_back(a, b);
        return true;
    }
    const std::vector<Pair>& ordered() const { return order_; }
    std::size_t size() const { return order_.size(); }
    void eraseInvolving(const void* p) {
        const std::size_t before = order_.size();
        std::erase_if(order_, [&](const Pair& q) { return q.first == p || q.second == p; });
        if (order_.size() != before) rebuild();
    }
    void clear() {
        // Only the slots in use are emptied; the rest are empty already.
        for (std::size_t i : used_) slots_[i] = {};
        used_.clear();
        order_.clear();
    }
    void swap(PairSet& other) noexcept {
        order_.swap(other.order_);
        slots_.swap(other.slots_);
        used_.swap(other.used_);
    }

private:
    // Pairs stored lowest address first; a pair never holds a null pointer, so {null, null} is an empty slot.
    static Pair key(const void* a, const void* b) {
        return std::less<const void*>{}(a, b) ? Pair{a, b} : Pair{b, a};
    }
    static std::size_t hash(const Pair& p) {
        const auto a = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p.first));
        const auto b = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p.second));
        std::uint64_t h = (a ^ (b * 0x9e3779b97f4a7c15ull)) * 0xff51afd7ed558ccdull;
        return static_cast<std::size_t>(h ^ (h >> 29));
    }
    // The slot holding `k`, or the empty slot where it would go.
    std::size_t find(const Pair& k) const {
        const std::size_t mask = slots_.size() - 1;
        std::size_t i = hash(k) & mask;
        while (slots_[i].first && slots_[i] != k) i = (i + 1) & mask;
        return i;
    }
    void grow() {
        slots_.assign(slots_.empty() ? 64 : slots_.size() * 2, Pair{});
        refill();
    }
    void rebuild() {
        std::fill(slots_.begin(), slots_.end(), Pair{});
        refill();
    }
    void refill() {
        used_.clear();
        for (const Pair& q : order_) {
            const Pair k = key(q.first, q.second);
            const std::size_t i = find(k);
            slots_[i] = k;
            used_.push_back(i);
        }
    }

    std::vector<Pair> order_;
    std::vector<Pair> slots_;
    std::vector<std::size_t> used_;  // the slots that hold a member
};

}  // namespace platform
