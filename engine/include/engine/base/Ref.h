#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace eng {

// Base of every reference-counted engine object. An object starts with a count of zero and
// lives while at least one owner (a parent node, a RefPtr, a RefVector) holds it; the last
// release deletes it. There is no autorelease pool.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() { ++refCount_; }
    // Deletes the object when the count drops to zero.
    void release()
    {
        if (--refCount_ <= 0) {
            delete this;
        }
    }
    int getReferenceCount() const { return refCount_; }

protected:
    Ref() = default;
    virtual ~Ref() = default;

private:
    int refCount_ = 0;
};

// Owning handle: retains on construction and copy, releases on destruction.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* p) : p_(p) { if (p_) p_->retain(); }
    RefPtr(const RefPtr& o) : p_(o.p_) { if (p_) p_->retain(); }
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& o) : p_(o.get()) { if (p_) p_->retain(); }
    template <class U>
    RefPtr(RefPtr<U>&& o) noexcept : p_(o.detach()) {}
    ~RefPtr() { if (p_) p_->release(); }

    RefPtr& operator=(RefPtr o) noexcept
    {
        std::swap(p_, o.p_);
        return *this;
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    operator T*() const { return p_; }

    // Gives up ownership without releasing; the caller takes over the reference.
    T* detach() { return std::exchange(p_, nullptr); }

private:
    T* p_ = nullptr;
};

template <class T, class U>
RefPtr<T> static_pointer_cast(const RefPtr<U>& p) { return RefPtr<T>(static_cast<T*>(p.get())); }
template <class T, class U>
RefPtr<T> dynamic_pointer_cast(const RefPtr<U>& p) { return RefPtr<T>(dynamic_cast<T*>(p.get())); }

// Allocates T, runs its init(args...) and hands back an owning handle; null when init fails
// (the object is then deleted).
template <class T, class... Args>
RefPtr<T> makeRef(Args&&... args)
{
    RefPtr<T> p(new T());
    if (!p->init(std::forward<Args>(args)...)) {
        return nullptr;
    }
    return p;
}

// A vector that keeps its elements alive.
template <class T>
using RefVector = std::vector<RefPtr<T>>;

}  // namespace eng
