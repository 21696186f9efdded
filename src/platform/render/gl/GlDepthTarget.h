#pragma once
// The depth texture and depth-only framebuffer that the shadow maps draw into.

namespace engine::gl {

// A depth texture of size x size texels, left bound; its sampling is the caller's to set.
unsigned NewDepthTexture(int size);

// A framebuffer that writes depth only, into `texture`; 0 when the driver cannot complete it.
unsigned NewDepthFramebuffer(unsigned texture);

}  // namespace engine::gl
