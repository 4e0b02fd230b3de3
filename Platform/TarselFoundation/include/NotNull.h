#pragma once

#include <stdexcept>
#include <utility>

// A shared pointer that is never empty: construction refuses an empty one, so a component
// that cannot work without another takes it as NotNull and fails where it is handed over.
// T is a std::shared_ptr (or a type with the same get()).
template <class T>
class NotNull
{
public:
    // Throws std::logic_error "NotNull can not initialized by null" when t stores a null
    // pointer, also for a shared pointer that owns an object but stores null.
    NotNull(T t) : m_pointer(std::move(t))
    {
        if (m_pointer.get() == nullptr)
            throw std::logic_error("NotNull can not initialized by null");
    }

    auto get() const { return m_pointer.get(); }
    auto operator->() const { return m_pointer.get(); }
    auto& operator*() const { return *m_pointer; }
    operator const T&() const { return m_pointer; }

private:
    T m_pointer;
};
