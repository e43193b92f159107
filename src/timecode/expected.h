#pragma once
// A value, or the reason there is none: the one way the core reports a problem. The front ends
// (window, command line) turn the reason into a message; nothing below them speaks to the user.
//
//     Expected<Rate> rate = Rate::parse(text);
//     if (!rate)
//         return Unexpected(rate.error());
//
// Modelled on C++23's std::expected, of which it keeps only what this program uses.

#include <string>
#include <utility>
#include <variant>

template <typename Reason> struct Unexpected {
    explicit Unexpected(Reason why)
        : reason(std::move(why))
    {
    }
    Reason reason;
};
template <typename Reason> Unexpected(Reason) -> Unexpected<Reason>;
Unexpected(const char*)->Unexpected<std::string>;

template <typename T, typename Reason = std::string> class [[nodiscard]] Expected {
public:
    Expected(T value)
        : state_(std::in_place_index<0>, std::move(value))
    {
    }
    template <typename R>
    Expected(Unexpected<R> problem)
        : state_(std::in_place_index<1>, Reason(std::move(problem.reason)))
    {
    }

    bool has_value() const noexcept { return state_.index() == 0; }
    explicit operator bool() const noexcept { return has_value(); }

    // Only with a value: asking a problem for its value is a fault of the caller.
    const T& value() const& { return std::get<0>(state_); }
    T& value() & { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    const T& operator*() const& { return value(); }
    T& operator*() & { return value(); }
    const T* operator->() const { return &value(); }
    T* operator->() { return &value(); }

    // Only without a value.
    const Reason& error() const { return std::get<1>(state_); }

private:
    std::variant<T, Reason> state_;
};

// An action that either succeeds or gives its reason.
template <typename Reason> class [[nodiscard]] Expected<void, Reason> {
public:
    Expected() = default;
    template <typename R>
    Expected(Unexpected<R> problem)
        : failed_(true)
        , reason_(std::move(problem.reason))
    {
    }

    bool has_value() const noexcept { return !failed_; }
    explicit operator bool() const noexcept { return has_value(); }
    const Reason& error() const { return reason_; }

private:
    bool failed_ = false;
    Reason reason_ {};
};
