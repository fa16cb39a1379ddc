#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace report {

/// A sequence produced on demand by a coroutine that co_yields its values: each next() runs it
/// to its next co_yield. The layout walks data with it, one band at a time, so that pages can
/// be laid out while earlier ones are already shown. An exception inside the coroutine leaves
/// it and comes out of next().
template <typename T>
class Generator {
public:
    struct promise_type {
        T current{};
        std::exception_ptr error;
        Generator get_return_object() { return Generator(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(T value)
        {
            current = std::move(value);
            return {};
        }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Generator(Generator&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Generator& operator=(Generator&& other) noexcept
    {
        std::swap(handle_, other.handle_);
        return *this;
    }
    ~Generator()
    {
        if (handle_)
            handle_.destroy();
    }

    /// Runs to the next value; false when the sequence has ended.
    bool next()
    {
        if (!handle_ || handle_.done())
            return false;
        handle_.resume();
        if (handle_.promise().error)
            std::rethrow_exception(std::exchange(handle_.promise().error, {}));
        return !handle_.done();
    }
    /// The value the last next() produced.
    T& value() { return handle_.promise().current; }

private:
    explicit Generator(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
    std::coroutine_handle<promise_type> handle_;
};

}  // namespace report
