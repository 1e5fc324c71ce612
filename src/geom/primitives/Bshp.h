#pragma once
// The reference-counted shared pointer through which kernel objects and
// shared arrays are held (`BSHP<TrTin>`, `BSHP<std::vector<Pt3d>>`).

#include <memory>

template <typename T>
using BSHP = std::shared_ptr<T>;
