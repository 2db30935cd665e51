#pragma once
#include <memory>

namespace qh {

// Base of everything that can be destroyed while others still point at it. The life token dies
// with the object, so a Handle knows when its target has gone.
class Object {
public:
    Object() : _life(std::make_shared<char>(0)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    std::weak_ptr<char> LifeToken() const { return _life; }
    bool IsAlive() const { return _life != nullptr; }

protected:
    // Marks the object dead for every handle at once (the memory is freed later).
    void KillLifeToken() { _life.reset(); }

private:
    std::shared_ptr<char> _life;
};

// Non-owning link that reads as null once the target is destroyed.
template <class T> class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) { Reset(target); }
    void Reset(T* target = nullptr) {
        _ptr = target;
        _life = target ? static_cast<const Object*>(target)->LifeToken() : std::weak_ptr<char>{};
    }
    T* Get() const { return _ptr && !_life.expired() ? _ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* _ptr = nullptr;
    std::weak_ptr<char> _life;
};

} // namespace qh
