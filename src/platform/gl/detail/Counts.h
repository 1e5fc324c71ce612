#pragma once
// Counters of the objects this layer makes, read by CountLiveObjects.

namespace kyr::gl::detail {

void CountFramebuffer(int delta);
void CountRenderWindow(int delta);

}  // namespace kyr::gl::detail
