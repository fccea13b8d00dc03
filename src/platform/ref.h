#pragma once
// Checked references between scene objects and components. A Ref never
// dangles: once its target is destroyed (or was never set) following it
// throws an AuthoringFault instead of touching freed memory.

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/authoring_fault.h"

namespace platform {

// Owned by every object and component; references watch it to know whether
// their target is still alive.
class LifeToken {
public:
    LifeToken() : token_(std::make_shared<char>(0)) {}
    std::weak_ptr<void> watch() const { return token_; }

private:
    std::shared_ptr<void> token_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T& target) : ptr_(&target), life_(target.lifeToken().watch()) {}
    Ref(T* target) {
        if (target) *this = Ref(*target);
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : ptr_(other.rawIfAlive()), life_(other.lifeWatch()) {}

    T& get() const {
        if (!ptr_) throw AuthoringFault("empty reference to " + shortTypeName(typeid(T)));
        if (life_.expired()) throw AuthoringFault("reference to a destroyed " + shortTypeName(typeid(T)));
        return *ptr_;
    }
    T* operator->() const { return &get(); }
    T& operator*() const { return get(); }

    bool alive() const { return ptr_ && !life_.expired(); }
    explicit operator bool() const { return alive(); }
    T* rawIfAlive() const { return alive() ? ptr_ : nullptr; }
    const std::weak_ptr<void>& lifeWatch() const { return life_; }
    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.rawIfAlive() == b.rawIfAlive(); }
    friend bool operator==(const Ref& a, const T* b) { return a.rawIfAlive() == b; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<void> life_;
};

// An array filled by the scene author; reading past its end is an authoring fault.
template <class T>
class CheckedArray {
public:
    CheckedArray() = default;
    CheckedArray(std::initializer_list<T> items) : items_(items) {}
    explicit CheckedArray(std::vector<T> items) : items_(std::move(items)) {}

    T& operator[](std::size_t i) { return items_[check(i)]; }
    const T& operator[](std::size_t i) const { return items_[check(i)]; }
    // Signed index, as game code computes it (c - 1, c + 3, ...): negative is out of range too.
    T& at(long long i) { return items_[check(i)]; }
    const T& at(long long i) const { return items_[check(i)]; }

    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    void push_back(T item) { items_.push_back(std::move(item)); }
    void resize(std::size_t n) { items_.resize(n); }
    void clear() { items_.clear(); }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    std::vector<T>& items() { return items_; }
    const std::vector<T>& items() const { return items_; }

private:
    std::size_t check(long long i) const {
        if (i < 0) throw outOfRange(std::to_string(i));
        return check(static_cast<std::size_t>(i));
    }
    // Compared unsigned, so that an index past the range of long long is not read as negative.
    std::size_t check(std::size_t i) const {
        if (i >= items_.size()) throw outOfRange(std::to_string(i));
        return i;
    }
    std::size_t check(int i) const { return check(static_cast<long long>(i)); }
    AuthoringFault outOfRange(const std::string& index) const {
        return AuthoringFault("index " + index + " past the end of an array of " +
                              std::to_string(items_.size()));
    }

    std::vector<T> items_;
};

}  // namespace platform
