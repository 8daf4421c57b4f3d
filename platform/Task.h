#pragma once

// moc cannot read the coroutine library; window headers that declare commands only name Task.
#ifndef Q_MOC_RUN

#include <coroutine>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace pos {

// A command that may have to wait for a device (a printer's answer) without running a second
// event loop: it is a coroutine that starts at once, runs as far as it can, and goes on from the
// device's answer in the program's one event loop. A caller that is itself such a command waits
// for it with `co_await`; the window that starts one uses Detach below.
template <typename T = void> class Task;

namespace detail {

struct TaskPromiseBase {
    std::coroutine_handle<> continuation;

    std::suspend_never initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <typename Promise>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> done) noexcept {
            // Back to whoever waits for this one, if anyone does yet.
            if (const std::coroutine_handle<> next = done.promise().continuation)
                return next;
            return std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    // The program does not use exceptions for its failures.
    void unhandled_exception() noexcept { std::terminate(); }
};

template <typename T> struct TaskPromise : TaskPromiseBase {
    std::optional<T> value;
    Task<T> get_return_object() noexcept;
    template <typename U> void return_value(U&& result) { value.emplace(std::forward<U>(result)); }
};

template <> struct TaskPromise<void> : TaskPromiseBase {
    Task<void> get_return_object() noexcept;
    void return_void() noexcept {}
};

} // namespace detail

template <typename T> class [[nodiscard]] Task {
public:
    using promise_type = detail::TaskPromise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle handle) : handle_(handle) {}
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    // A task dropped while it waits is abandoned: what it waits for no longer resumes it.
    ~Task() { destroy(); }

    bool valid() const { return bool(handle_); }
    bool done() const { return handle_ && handle_.done(); }
    // The result of a finished task.
    T result() {
        if constexpr (!std::is_void_v<T>)
            return std::move(*handle_.promise().value);
    }

    auto operator co_await() noexcept {
        struct Awaiter {
            Handle handle;
            bool await_ready() const noexcept { return handle.done(); }
            void await_suspend(std::coroutine_handle<> waiting) noexcept {
                handle.promise().continuation = waiting;
            }
            T await_resume() {
                if constexpr (!std::is_void_v<T>)
                    return std::move(*handle.promise().value);
            }
        };
        return Awaiter{handle_};
    }

private:
    void destroy() {
        if (handle_)
            handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace detail {

template <typename T> Task<T> TaskPromise<T>::get_return_object() noexcept {
    return Task<T>(std::coroutine_handle<TaskPromise<T>>::from_promise(*this));
}

inline Task<void> TaskPromise<void>::get_return_object() noexcept {
    return Task<void>(std::coroutine_handle<TaskPromise<void>>::from_promise(*this));
}

// A coroutine that owns itself: it ends (and frees itself) with the task it runs.
struct Detached {
    struct promise_type {
        Detached get_return_object() noexcept { return {}; }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
    };
};

template <typename T, typename Then> Detached runDetached(Task<T> task, Then then) {
    if constexpr (std::is_void_v<T>) {
        co_await task;
        then();
    } else {
        T result = co_await task;
        then(std::move(result));
    }
}

} // namespace detail

// A finished task with the value: for a command that had nothing to wait for.
template <typename T> Task<std::decay_t<T>> ReadyTask(T value) {
    co_return value;
}

// Lets the task run to its end on its own (from a window's handler); `then` gets its result in
// the event loop turn in which it finished.
template <typename T, typename Then> void Detach(Task<T> task, Then then) {
    detail::runDetached(std::move(task), std::move(then));
}

} // namespace pos

#endif // Q_MOC_RUN
