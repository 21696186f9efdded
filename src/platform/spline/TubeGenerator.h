#pragma once
// A tube drawn along the spline above it: rings of `segments` corners around the path, one ring
// every `sides` step of its length, open at both ends. Size keys swell stretches of it: a key
// covers the fractions start..end of the tube, grows the radius by `size` (a share of it) over
// its centre band (centreStart..centreEnd, shares of the key) and blends back to the plain
// radius towards its edges. The mesh is made again only on Rebuild, so moving a key and
// rebuilding each frame runs a swelling along the tube.

#include <memory>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {

class Mesh;
class Spline;

struct TubeSizeKey {
  float start = 0.0f;
  float end = 1.0f;
  float centreStart = 0.25f;
  float centreEnd = 0.75f;
  float size = 0.0f;
};

class TubeGenerator : public Component {
 public:
  static constexpr int kMinSegments = 3;
  static constexpr int kMaxSegments = 64;
  static constexpr int kMaxRings = 512;

  float Radius() const { return radius; }
  // Refused with a log line unless positive and finite.
  void SetRadius(float value);
  int Segments() const { return segments; }
  // Corners around the tube, clamped to kMinSegments..kMaxSegments.
  void SetSegments(int value);
  int Rings() const { return rings; }
  // Rings along the tube, clamped to 2..kMaxRings.
  void SetRings(int value);

  std::vector<TubeSizeKey>& SizeKeys() { return sizeKeys; }
  const std::vector<TubeSizeKey>& SizeKeys() const { return sizeKeys; }
  // Adds a key over start..end with no swelling yet; returns its index.
  std::size_t AddSizeKey(float start, float end);
  // The radius at a fraction of the tube, with the keys' swelling.
  float RadiusAt(float fraction) const;

  // The spline above it, found when created; none when there is none.
  Spline* GetSpline() const;
  const std::shared_ptr<Mesh>& GetMesh() const { return mesh; }
  // Lays the mesh along the spline as it is now, in this object's space.
  void Rebuild();

  void OnCreate() override;

 private:
  float radius = 0.5f;
  int segments = 12;
  int rings = 40;
  std::vector<TubeSizeKey> sizeKeys;
  Ref<Spline> spline;
  std::shared_ptr<Mesh> mesh;
};

}  // namespace engine
