#include "platform/afx/ModalDriverTestApp.h"

#include "platform/afx/detail/Backend.h"

namespace kyr::afx::testing {

void EnsureWindowBackend() { kyr::afx::detail::EnsureBackend(); }

}  // namespace kyr::afx::testing
