#pragma once
// Timed sequences: C++20 coroutines started on a component.
//
//   engine::Routine Blink(Light& light) {
//     co_await engine::WaitSeconds{0.5f};
//     light.SetEnabled(false);
//   }
//   StartRoutine(Blink(light));
//
// A routine runs at once until its first wait. It belongs to the component that started it and
// stops when that component is destroyed or its object is deactivated. A routine may co_await
// another Routine, which runs inside it. Where each kind of wait resumes in the frame is written
// in Scene.h.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>
#include <variant>

namespace engine {

struct WaitSeconds {  // game seconds, scaled by the time scale
  float seconds = 0;
};
struct WaitRealSeconds {  // real seconds, not scaled
  float seconds = 0;
};
struct NextFrame {};
struct EndOfFrame {};
struct NextPhysicsStep {};
struct WaitUntil {  // checked once a frame, after the per-frame hooks
  std::function<bool()> condition;
};

// Any one of the waits, for code that is handed a wait to perform.
using WaitInstruction =
    std::variant<WaitSeconds, WaitRealSeconds, NextFrame, EndOfFrame, NextPhysicsStep, WaitUntil>;

namespace detail {

enum class WaitKind : std::uint8_t {
  None,
  Seconds,
  RealSeconds,
  Frame,
  EndOfFrame,
  PhysicsStep,
  Until
};

// What the innermost running coroutine of one started routine waits for.
struct RoutineWait {
  WaitKind kind = WaitKind::None;
  double until = 0;              // for Seconds and RealSeconds
  std::uint64_t frame = 0;       // frame in which the wait began
  std::uint64_t pass = 0;        // scheduler pass in which the wait began
  std::uint64_t simulation = 0;  // physics simulations run when the wait began
  std::function<bool()> condition;
  std::coroutine_handle<> waiter;
};

// Fills in a wait with the clock's current readings. Defined by the scene.
void BeginWait(RoutineWait& wait, const WaitInstruction& instruction);

}  // namespace detail

class Routine;

namespace detail {
struct WaitAwaiter;
struct ChildAwaiter;
}  // namespace detail

class Routine {
 public:
  struct promise_type {
    detail::RoutineWait* sharedWait = nullptr;  // one per started routine, nested ones included
    std::coroutine_handle<> continuation;

    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    auto final_suspend() noexcept {
      struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
          if (auto next = h.promise().continuation) return next;
          return std::noop_coroutine();
        }
        void await_resume() noexcept {}
      };
      return FinalAwaiter{};
    }
    void return_void() {}
    void unhandled_exception();

    template <class Wait>
    requires std::is_constructible_v<WaitInstruction, Wait> detail::WaitAwaiter await_transform(
        Wait instruction);
    detail::ChildAwaiter await_transform(Routine&& child);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Destroy(); }

  bool Valid() const { return static_cast<bool>(handle_); }
  bool Done() const { return !handle_ || handle_.done(); }

 private:
  friend class RoutineScheduler;
  friend struct detail::ChildAwaiter;
  explicit Routine(Handle handle) : handle_(handle) {}

  void Destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }

  Handle handle_;
};

namespace detail {

struct WaitAwaiter {
  WaitInstruction instruction;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) {
    RoutineWait& wait = *h.promise().sharedWait;
    BeginWait(wait, instruction);
    wait.waiter = h;
  }
  void await_resume() const noexcept {}
};

struct ChildAwaiter {
  Routine child;
  bool await_ready() const noexcept { return child.Done(); }
  std::coroutine_handle<> await_suspend(Routine::Handle h) {
    auto& promise = child.handle_.promise();
    promise.sharedWait = h.promise().sharedWait;
    promise.continuation = h;
    return child.handle_;  // the child runs now, inside its parent
  }
  void await_resume() const noexcept {}
};

}  // namespace detail

inline Routine Routine::promise_type::get_return_object() {
  return Routine(Handle::from_promise(*this));
}

template <class Wait>
requires std::is_constructible_v<WaitInstruction, Wait> detail::WaitAwaiter
Routine::promise_type::await_transform(Wait instruction) {
  return detail::WaitAwaiter{WaitInstruction(std::move(instruction))};
}

inline detail::ChildAwaiter Routine::promise_type::await_transform(Routine&& child) {
  return detail::ChildAwaiter{std::move(child)};
}

// Identifies one started routine, to stop it early. Stale handles are harmless.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

}  // namespace engine
