#pragma once
// Entry points to the per-method interpolation option dialogs.

class QWidget;

namespace uvo {

struct VInInterpData;

// The option dialog of the record's method (0 linear, 1 inverse distance
// weighted, 2 natural neighbour), run modally on the record's method,
// truncation and advanced parts with the opener's `restricted` setting;
// each part is written back only on OK. Answers 0 when a dialog was shown
// (whatever the user pressed) and 1 for any other method, which shows nothing.
int ShowInterpMethodOptions(QWidget* parent, VInInterpData& options, bool restricted);

}  // namespace uvo

// The option dialog of the record's method, unrestricted; see
// uvo::ShowInterpMethodOptions.
void inShowInterpOptionsDialog(QWidget* parent, uvo::VInInterpData& options);
