#pragma once
// Intrusive reference counting for engine objects. The scene tree owns nodes through Ptr;
// scenes keep plain observer pointers to their own children.
//
// A factory's result is the only owner of a new object, so it must never turn silently into a
// raw pointer: `Sprite* s = Sprite::create(..)` does not compile (the sprite would be freed at
// the end of the statement). Keep it in a Ptr (`auto s = Sprite::create(..)`), or hand it straight
// to whatever owns it (`addChild(Sprite::create(..))`); a Ptr held in a variable gives its raw
// pointer freely.
#include <cassert>
#include <cstdint>
#include <utility>

namespace eng {

class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    void retain() const { ++m_refs; }
    void release() const {
        assert(m_refs > 0);
        if (--m_refs == 0) delete this;
    }
    [[nodiscard]] uint32_t getReferenceCount() const { return m_refs; }

private:
    mutable uint32_t m_refs = 0;
};

/// Owning smart pointer for Ref-derived objects.
template <class T>
class Ptr {
public:
    Ptr() = default;
    Ptr(std::nullptr_t) {}
    Ptr(T* p) : m_p(p) {
        if (m_p) m_p->retain();
    }
    Ptr(const Ptr& o) : Ptr(o.m_p) {}
    Ptr(Ptr&& o) noexcept : m_p(std::exchange(o.m_p, nullptr)) {}
    template <class U>
    Ptr(const Ptr<U>& o) : Ptr(static_cast<T*>(o.get())) {}
    ~Ptr() {
        if (m_p) m_p->release();
    }
    Ptr& operator=(Ptr o) noexcept {
        std::swap(m_p, o.m_p);
        return *this;
    }
    [[nodiscard]] T* get() const { return m_p; }
    T* operator->() const { return m_p; }
    T& operator*() const { return *m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    /// Only a Ptr that outlives the expression converts: a temporary (a factory's fresh result)
    /// would leave the raw pointer dangling.
    operator T*() const& { return m_p; }
    operator T*() const&& = delete;

private:
    T* m_p = nullptr;
};

/// Makes a new T owned by a Ptr.
template <class T, class... Args>
Ptr<T> make(Args&&... args) {
    return Ptr<T>(new T(std::forward<Args>(args)...));
}

}  // namespace eng
