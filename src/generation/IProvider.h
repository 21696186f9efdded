#pragma once
// Decides what comes next in a generation sequence.

template <class TData>
class IProvider {
 public:
  virtual ~IProvider() = default;

  // The next item; an empty TData when there is nothing to give.
  virtual TData Provide() = 0;
  // Starts the sequence again.
  virtual void ResetState() = 0;
};
