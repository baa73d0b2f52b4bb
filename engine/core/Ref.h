#pragma once

#include <memory>

namespace engine {

/// Shared between an object and the handles that point at it; cleared when the object is destroyed.
struct LifeToken {
    bool alive = true;
};

/// A non-owning handle to a game object, component or transform. It reads as empty once its target
/// has been destroyed, so holders never see a dangling pointer. Cheap to copy (one shared count).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor): a null handle reads naturally
    Ref(T* target)          // NOLINT(google-explicit-constructor): handles are made from live pointers
        : _target(target), _life(target ? target->Life() : nullptr) {}

    template <class U>
        requires std::is_convertible_v<U*, T*> Ref(
            const Ref<U>& other)  // NOLINT(google-explicit-constructor): upcast like a pointer
            : _target(other.Get()), _life(_target ? _target->Life() : nullptr) {
        }

        /// The target, or null once it has been destroyed.
        [[nodiscard]] T* Get() const {
            return (_life && _life->alive) ? _target : nullptr;
        }
        [[nodiscard]] explicit operator bool() const {
            return Get() != nullptr;
        }
        T* operator->() const {
            return Get();
        }
        T& operator*() const {
            return *Get();
        }

        /// Equal when both point at the same live target, or both are empty.
        friend bool operator==(const Ref& a, const Ref& b) {
            return a.Get() == b.Get();
        }
        friend bool operator==(const Ref& a, const T* b) {
            return a.Get() == b;
        }

    private:
        T* _target = nullptr;
        std::shared_ptr<const LifeToken> _life;
};

}  // namespace engine
