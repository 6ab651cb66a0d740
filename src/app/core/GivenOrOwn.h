#pragma once

#include <memory>

// A service the composition root is either given (a test's stand-in) or makes and owns itself.
template <typename T> class GivenOrOwn {
public:
    // Uses given when there is one, else what make() returns (a std::unique_ptr), kept here.
    template <typename Make> void use(T *given, Make &&make)
    {
        if (given) {
            m_used = given;
            return;
        }
        m_own = make();
        m_used = m_own.get();
    }

    [[nodiscard]] T *get() const { return m_used; }
    T *operator->() const { return m_used; }
    // The one made here; nullptr when given.
    [[nodiscard]] T *owned() const { return m_own.get(); }

private:
    std::unique_ptr<T> m_own;
    T *m_used = nullptr;
};
