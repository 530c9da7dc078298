#pragma once

#include <memory>
#include <utility>

namespace report {

/// An optional value held on the heap and copied deeply, so that plain-data
/// definitions can nest (an element holds a sub-report, which holds elements)
/// and still copy like values: editing a copy never changes the original.
template <typename T>
class Cloned {
public:
    Cloned() = default;
    explicit Cloned(T value) : m_value(std::make_unique<T>(std::move(value))) {}
    Cloned(const Cloned &other) : m_value(other.m_value ? std::make_unique<T>(*other.m_value) : nullptr) {}
    Cloned(Cloned &&) noexcept = default;
    Cloned &operator=(const Cloned &other)
    {
        if (this != &other)
            m_value = other.m_value ? std::make_unique<T>(*other.m_value) : nullptr;
        return *this;
    }
    Cloned &operator=(Cloned &&) noexcept = default;
    ~Cloned() = default;

    explicit operator bool() const { return bool(m_value); }
    T *get() const { return m_value.get(); }
    T &operator*() const { return *m_value; }
    T *operator->() const { return m_value.get(); }

private:
    std::unique_ptr<T> m_value;
};

} // namespace report
