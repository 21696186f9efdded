#pragma once
// A value made on first use and shared by every copy: a template keeps the meshes it builds from
// this way, so that the many templates read at the start and never played cost no memory.

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace content {

template <typename T>
class Lazy {
 public:
  Lazy() : Lazy([] { return T{}; }) {}
  explicit Lazy(std::function<T()> make) : state_(std::make_shared<State>()) {
    state_->make = std::move(make);
  }

  const T& Get() const {
    if (!state_->value) {
      state_->value.emplace(state_->make());
      state_->make = nullptr;
    }
    return *state_->value;
  }

 private:
  struct State {
    std::function<T()> make;
    std::optional<T> value;
  };
  std::shared_ptr<State> state_;
};

}  // namespace content
