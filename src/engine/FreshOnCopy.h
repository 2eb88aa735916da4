#pragma once
// A member that a copy of its owner does not take: the copy starts from T's value-initialised state
// (0, false, null, empty). Components keep their run-time state in these (registrations, caches,
// timers, listeners, callbacks), so their copy constructor can stay the defaulted one, which copies
// every layout field by itself; a hand-written one that lists fields can forget one.
//
//   engine::FreshOnCopy<bool> m_registered;      // reads and assigns like a bool
//   engine::FreshOnCopy<Role*> m_role;           // m_role->GetLevel(), if (!m_role)
//
// Give such a field a value-initialised start: a copy cannot know another initialiser.

#include <type_traits>
#include <utility>

namespace engine
{

template <typename T> class FreshOnCopy
{
public:
    FreshOnCopy() = default;
    FreshOnCopy(T value) : m_value(std::move(value)) {}
    FreshOnCopy(const FreshOnCopy&) : m_value() {}
    // Assigning a whole owner is not a copy of its layout: the target keeps its own state.
    FreshOnCopy& operator=(const FreshOnCopy&) { return *this; }
    FreshOnCopy& operator=(T value)
    {
        m_value = std::move(value);
        return *this;
    }

    T& Get() { return m_value; }
    const T& Get() const { return m_value; }
    operator T&() { return m_value; }
    operator const T&() const { return m_value; }

    // Pointers read through, other types give their members.
    auto operator->() const
    {
        if constexpr (std::is_pointer_v<T>)
            return m_value;
        else
            return &m_value;
    }
    auto operator->()
    {
        if constexpr (std::is_pointer_v<T>)
            return m_value;
        else
            return &m_value;
    }

    template <typename U> FreshOnCopy& operator+=(const U& u)
    {
        m_value += u;
        return *this;
    }
    template <typename U> FreshOnCopy& operator-=(const U& u)
    {
        m_value -= u;
        return *this;
    }
    FreshOnCopy& operator++()
    {
        ++m_value;
        return *this;
    }

private:
    T m_value{};
};

} // namespace engine
