#pragma once
// Loading and storing of the form parts shared by the method dialogs.

#include <memory>

class QWidget;

namespace uvo {

class QwDoubleLineEdit;
struct VInTruncateData;
struct VInInterpAdvancedData;

namespace interpform {

struct TruncateForm;

// The least and greatest double: the number fields accept any real.
inline constexpr double kAnyRealMin = -1.7976931348623157e308;
inline constexpr double kAnyRealMax = 1.7976931348623157e308;

// Wraps the range edits as number fields and keeps the range frame enabled
// exactly while "specified range" is chosen.
class TruncateBinding {
 public:
  explicit TruncateBinding(TruncateForm& form);
  ~TruncateBinding();
  TruncateBinding(const TruncateBinding&) = delete;
  TruncateBinding& operator=(const TruncateBinding&) = delete;

  void Load(const VInTruncateData& data);
  void Store(VInTruncateData& data) const;

 private:
  TruncateForm& m_form;
  std::unique_ptr<QwDoubleLineEdit> m_min;
  std::unique_ptr<QwDoubleLineEdit> m_max;
};

// Runs the advanced options dialog modally; it stores its record on OK.
int RunAdvancedOptions(VInInterpAdvancedData& advanced, bool restricted, QWidget* parent);

}  // namespace interpform
}  // namespace uvo
