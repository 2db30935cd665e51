#pragma once
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace qh {

template <class Signature, std::size_t Capacity>
class InlineFunction;

// A callable kept inside the object itself, never on the heap: what std::function does for small
// lambdas, with room for Capacity bytes of captures. A lambda that does not fit is a compile
// error, so a queue of these never allocates per entry. Movable, not copyable.
template <class R, class... Args, std::size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
public:
    InlineFunction() = default;

    template <class F, class Fn = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<Fn, InlineFunction> && std::is_invocable_r_v<R, Fn&, Args...>>>
    InlineFunction(F&& f) {
        static_assert(sizeof(Fn) <= Capacity, "the captures do not fit: capture less, or a pointer to kept state");
        static_assert(alignof(Fn) <= alignof(std::max_align_t), "over-aligned captures");
        static_assert(std::is_nothrow_move_constructible_v<Fn>, "captures must move without throwing");
        ::new ((void*)_store) Fn(std::forward<F>(f));
        _ops = &OpsFor<Fn>::table;
    }

    InlineFunction(InlineFunction&& other) noexcept { TakeFrom(other); }
    InlineFunction& operator=(InlineFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            TakeFrom(other);
        }
        return *this;
    }
    InlineFunction(const InlineFunction&) = delete;
    InlineFunction& operator=(const InlineFunction&) = delete;
    ~InlineFunction() { Reset(); }

    explicit operator bool() const { return _ops != nullptr; }
    R operator()(Args... args) { return _ops->call(_store, std::forward<Args>(args)...); }

    void Reset() {
        if (_ops)
            _ops->destroy(_store);
        _ops = nullptr;
    }

private:
    struct Ops {
        R (*call)(void*, Args&&...);
        void (*move)(void* to, void* from); // move-constructs at to, destroys from
        void (*destroy)(void*);
    };
    template <class Fn>
    struct OpsFor {
        static R Call(void* p, Args&&... args) { return (*static_cast<Fn*>(p))(std::forward<Args>(args)...); }
        static void Move(void* to, void* from) {
            ::new (to) Fn(std::move(*static_cast<Fn*>(from)));
            static_cast<Fn*>(from)->~Fn();
        }
        static void Destroy(void* p) { static_cast<Fn*>(p)->~Fn(); }
        static constexpr Ops table{&Call, &Move, &Destroy};
    };

    void TakeFrom(InlineFunction& other) {
        if (!other._ops)
            return;
        other._ops->move(_store, other._store);
        _ops = other._ops;
        other._ops = nullptr;
    }

    alignas(std::max_align_t) unsigned char _store[Capacity];
    const Ops* _ops = nullptr;
};

} // namespace qh
