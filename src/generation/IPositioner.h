#pragma once
// Decides where a generated object goes.

#include <glm/glm.hpp>

template <class TData, class TGenerator>
class IPositioner {
 public:
  virtual ~IPositioner() = default;

  // Moves the object described by the record and returns the world position it was given.
  virtual glm::vec3 Place(const TData& data) = 0;
  virtual void Initialize(TGenerator& generator) = 0;
};
