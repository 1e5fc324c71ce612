#include "controls/ui/ErrorListDialog.h"

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controls/ui/ControlTestSupport.h"
#include "controls/ui/ControlsIds.h"
#include "platform/afx/CListBox.h"

namespace {

using kyr::afx::ModalContext;
using kyr::controls::testing::WindowTest;

class ErrorList : public WindowTest {
 protected:
  // The dialog's lines as the user sees them, read while it is up; then OK.
  std::vector<std::string> Shown(uvo::CDlgErrorList& dialog, std::string* caption = nullptr) {
    std::vector<std::string> lines;
    driver.Push([&](ModalContext& box) {
      if (caption) *caption = box.Caption();
      auto* list = static_cast<CListBox*>(dialog.GetDlgItem(IDC_ERROR_LIST_ITEMS));
      if (list) {
        for (int i = 0; i < list->GetCount(); ++i) {
          CString text;
          list->GetText(i, text);
          lines.emplace_back(static_cast<const char*>(text));
        }
      }
      box.PressButton(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    return lines;
  }
};

TEST_F(ErrorList, DropsEmptyLinesAndSorts) {
  std::stringstream errors;
  errors << "Polygon 4 has no mesh type.\n\nArc 12 crosses arc 3.\n\n"
         << "Node 7 is not on a boundary.\r\n";
  std::string caption;
  uvo::CDlgErrorList dialog(errors);
  EXPECT_EQ(Shown(dialog, &caption),
            (std::vector<std::string>{"Arc 12 crosses arc 3.", "Node 7 is not on a boundary.",
                                      "Polygon 4 has no mesh type."}));
  EXPECT_EQ(caption, "Error List");
}

TEST_F(ErrorList, TextsOfTheCallerAsTheyCame) {
  const struct {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"empty", "", {}},
      {"only line ends", "\n\n\r\n", {}},
      {"no final line end", "b\na", {"a", "b"}},
      {"blanks are not empty", " \nz", {" ", "z"}},
  };
  for (const auto& c : cases) {
    uvo::CDlgErrorList dialog(c.text);
    EXPECT_EQ(Shown(dialog), c.lines) << c.name;
  }
}

TEST_F(ErrorList, TheStreamIsCopiedNotKept) {
  auto errors = std::make_unique<std::stringstream>();
  *errors << "second\nfirst\n";
  uvo::CDlgErrorList dialog(*errors);
  errors.reset();
  EXPECT_EQ(Shown(dialog), (std::vector<std::string>{"first", "second"}));
}

}  // namespace
