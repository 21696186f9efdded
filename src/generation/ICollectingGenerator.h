#pragma once
// A generator that hands what it makes to a collector, which owns it until cleared.

#include "generation/GenerationObject.h"
#include "generation/IGenerator.h"

class Collector;

template <class TOutValue = void, class TInValue = void>
class ICollectingGenerator : public IGenerator<TOutValue, TInValue> {
 public:
  // Valid within the call; nullptr when there is none.
  virtual Collector* BaseCollector() = 0;
  virtual void Clear() = 0;
  virtual void Clear(const GenerationObject& object) = 0;
  // The next item is placed as if nothing had been generated before.
  virtual void ResetPosition() = 0;
};

template <>
class ICollectingGenerator<void, void> : public IGenerator<> {
 public:
  virtual Collector* BaseCollector() = 0;
  virtual void Clear() = 0;
  virtual void Clear(const GenerationObject& object) = 0;
};
