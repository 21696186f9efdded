#pragma once
// The choice behind a provider: which item comes next, given the provider's data.

template <class TProvider, class TData>
class ISelector {
 public:
  virtual ~ISelector() = default;

  virtual TData Select() = 0;
  virtual void Reset() = 0;
  // Binds the selector to the provider whose data it reads; the provider outlives no call.
  virtual void Initialize(TProvider& provider) = 0;
};
