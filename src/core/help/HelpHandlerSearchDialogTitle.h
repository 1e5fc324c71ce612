#pragma once
// The fallback of the online help: searches the help site for the title of
// the dialog or page, or for the name.

#include <string>

#include "core/help/HelpHandler.h"

namespace uvo {

class HelpHandlerSearchDialogTitle : public HelpHandler {
 public:
  // Searches for the name; answers whether the browser was started.
  bool ShowHelpByName(const std::string& name) override;
  // Searches for the sheet's and page's titles.
  void ShowHelpForPage(HelpPropertyPage& page) override;
  // Searches for the dialog's window title.
  void ShowHelpForDialog(HelpDialog& dialog) override;
};

}  // namespace uvo
