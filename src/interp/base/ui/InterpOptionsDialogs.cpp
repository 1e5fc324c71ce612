#include "interp/base/ui/InterpOptionsDialogs.h"

#include "interp/base/ui/QDlgInInterpInverse.h"
#include "interp/base/ui/QDlgInInterpLinear.h"
#include "interp/base/ui/QDlgInInterpNatural.h"
#include "meshing/interp/InterpOptions.h"

namespace uvo {

int ShowInterpMethodOptions(QWidget* parent, VInInterpData& options, bool restricted) {
  VInTruncateData& truncate = options.Truncate.Value();
  VInInterpAdvancedData& advanced = options.Advanced.Value();
  // The dialog's result is not passed on: OK has already written the records.
  switch (options.Method.Value()) {
    case INTERP_METHOD_LINEAR: {
      QDlgInInterpLinear dialog(options.Linear.Value(), truncate, advanced, restricted, parent);
      dialog.exec();
      return 0;
    }
    case INTERP_METHOD_IDW: {
      QDlgInInterpInverse dialog(options.IDW.Value(), truncate, advanced, restricted, parent);
      dialog.exec();
      return 0;
    }
    case INTERP_METHOD_NATURAL: {
      QDlgInInterpNatural dialog(options.NN.Value(), truncate, advanced, restricted, parent);
      dialog.exec();
      return 0;
    }
  }
  return 1;
}

}  // namespace uvo

void inShowInterpOptionsDialog(QWidget* parent, uvo::VInInterpData& options) {
  uvo::ShowInterpMethodOptions(parent, options, false);
}
