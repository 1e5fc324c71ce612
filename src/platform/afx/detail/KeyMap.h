#pragma once
// Virtual-key codes of toolkit keys and back. Internal to platform/afx.

#include <Qt>

namespace kyr::afx::detail {

// The virtual key of a toolkit key (0 when there is none).
int VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers);
// The toolkit key of a virtual key (Qt::Key_unknown when there is none).
int QtKeyOf(int virtualKey);

}  // namespace kyr::afx::detail
