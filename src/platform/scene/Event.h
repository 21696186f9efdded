#pragma once
// Typed multicast events raised synchronously in subscription order.
//
// Listeners bound by scene data run before listeners added at run time. A listener removed during
// a raise is not called any more in that raise; one added during a raise is called from the next.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
struct EventSlotsBase {
  virtual ~EventSlotsBase() = default;
  virtual void Disconnect(std::uint64_t id) = 0;
};
}  // namespace detail

// A handle on one subscription. Copyable; disconnecting twice is harmless, and so is outliving
// the event.
class Connection {
 public:
  Connection() = default;
  Connection(std::weak_ptr<detail::EventSlotsBase> slots, std::uint64_t id)
      : slots_(std::move(slots)), id_(id) {}

  void Disconnect() {
    if (auto slots = slots_.lock()) slots->Disconnect(id_);
    slots_.reset();
  }
  bool Connected() const { return !slots_.expired() && id_ != 0; }

 private:
  std::weak_ptr<detail::EventSlotsBase> slots_;
  std::uint64_t id_ = 0;
};

// Disconnects when it goes, so a component's subscriptions end with it.
class ScopedConnection {
 public:
  ScopedConnection() = default;
  ScopedConnection(Connection connection)  // NOLINT(google-explicit-constructor)
      : connection_(std::move(connection)) {}
  ScopedConnection(ScopedConnection&& other) noexcept
      : connection_(std::exchange(other.connection_, {})) {}
  ScopedConnection& operator=(ScopedConnection&& other) noexcept {
    if (this != &other) {
      connection_.Disconnect();
      connection_ = std::exchange(other.connection_, {});
    }
    return *this;
  }
  ScopedConnection(const ScopedConnection&) = delete;
  ScopedConnection& operator=(const ScopedConnection&) = delete;
  ~ScopedConnection() { connection_.Disconnect(); }

  void Disconnect() { connection_.Disconnect(); }
  bool Connected() const { return connection_.Connected(); }

 private:
  Connection connection_;
};

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  // A listener added at run time; it stays until the connection is cut (a ScopedConnection cuts
  // it when its owner goes), so dropping the connection leaves a listener nobody can remove.
  [[nodiscard]] Connection Subscribe(Listener listener) { return Add(std::move(listener), false); }
  // A run-time listener that stays as long as the event does: for a listener that checks its
  // own handles (a weak Ref to whoever it calls back) and outlives no one it captures.
  void SubscribeForever(Listener listener) { static_cast<void>(Add(std::move(listener), false)); }
  // A listener bound by scene or template data: runs before every run-time listener and stays as
  // long as the event does (the connection is there for the rare unbinding).
  Connection Bind(Listener listener) { return Add(std::move(listener), true); }

  void Raise(Args... args) {
    if (!slots_) return;
    auto keepAlive = slots_;  // a listener may destroy the event's owner
    auto& list = keepAlive->list;
    ++keepAlive->raising;
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
      Slot* slot = list[i].get();
      if (slot->alive) slot->listener(args...);
    }
    if (--keepAlive->raising == 0) keepAlive->Compact();
  }

  std::size_t ListenerCount() const {
    if (!slots_) return 0;
    std::size_t n = 0;
    for (const auto& slot : slots_->list)
      n += slot->alive ? 1 : 0;
    return n;
  }

  void Clear() {
    if (!slots_) return;
    for (auto& slot : slots_->list)
      slot->alive = false;
    slots_->Compact();
  }

 private:
  struct Slot {
    std::uint64_t id;
    Listener listener;
    bool bound;
    bool alive = true;
  };
  struct Slots final : detail::EventSlotsBase {
    std::vector<std::unique_ptr<Slot>> list;
    std::uint64_t nextId = 1;
    int raising = 0;

    void Disconnect(std::uint64_t id) override {
      for (auto& slot : list) {
        if (slot->id == id) slot->alive = false;
      }
      Compact();
    }
    void Compact() {
      if (raising > 0) return;
      std::erase_if(list, [](const auto& slot) { return !slot->alive; });
    }
  };

  Connection Add(Listener listener, bool bound) {
    if (!slots_) slots_ = std::make_shared<Slots>();
    auto slot = std::make_unique<Slot>(Slot{slots_->nextId++, std::move(listener), bound});
    const std::uint64_t id = slot->id;
    auto& list = slots_->list;
    if (bound) {
      // Bound listeners stay ahead of run-time ones, in their own binding order.
      auto it = list.begin();
      while (it != list.end() && (*it)->bound)
        ++it;
      if (slots_->raising > 0) {
        list.push_back(std::move(slot));  // inserting would shift the running raise
      } else {
        list.insert(it, std::move(slot));
      }
    } else {
      list.push_back(std::move(slot));
    }
    return Connection(slots_, id);
  }

  std::shared_ptr<Slots> slots_;
};

}  // namespace engine
