#pragma once
// Reference-counted holder of a VTK object: when the last holder lets go,
// the object's own Delete() releases the reference the holder took.

#include <memory>

namespace uvo {

template <typename T>
using Vptr = std::shared_ptr<T>;

// Takes over the reference of a freshly made object (T::New()).
template <typename T>
Vptr<T> VptrAdopt(T* object) {
  return Vptr<T>(object, [](T* p) {
    if (p) p->Delete();
  });
}

// A new object held in a Vptr.
template <typename T>
Vptr<T> VptrNew() {
  return VptrAdopt(T::New());
}

}  // namespace uvo
