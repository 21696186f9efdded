#pragma once
// Makes something. IGenerator<TOut, TIn> turns an input into a result; IGenerator<> (no type
// arguments) is a thing that generates on request, such as a start or finish object.

template <class TOutValue = void, class TInValue = void>
class IGenerator {
 public:
  virtual ~IGenerator() = default;
  virtual TOutValue Generate(const TInValue& value) = 0;
};

template <>
class IGenerator<void, void> {
 public:
  virtual ~IGenerator() = default;
  virtual void Generate() = 0;
};
