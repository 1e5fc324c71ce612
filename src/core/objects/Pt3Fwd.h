#pragma once
// Forward declaration of the geometry kernel's point type, so that the
// data-object roots can name it without depending on the kernel.

namespace uvo {

template <typename T>
class Pt3;

using Pt3d = Pt3<double>;

}  // namespace uvo
