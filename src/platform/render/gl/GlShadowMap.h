#pragma once
// The depth texture the main light renders into, and its framebuffer.

namespace engine::gl {

class GlShadowMap {
 public:
  GlShadowMap() = default;
  GlShadowMap(const GlShadowMap&) = delete;
  GlShadowMap& operator=(const GlShadowMap&) = delete;
  ~GlShadowMap();

  // (Re)creates it at the size when the size changed; false when the driver refuses.
  bool Ensure(int size);
  int Size() const { return size_; }
  // Binds the framebuffer and viewport, and clears depth unless every texel is about to be
  // written.
  void BeginWrite(bool clear = true) const;
  unsigned Texture() const { return texture_; }

 private:
  void Release();
  unsigned framebuffer_ = 0;
  unsigned texture_ = 0;
  int size_ = 0;
};

}  // namespace engine::gl
