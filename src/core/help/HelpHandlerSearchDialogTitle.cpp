#include "core/help/HelpHandlerSearchDialogTitle.h"

#include "core/help/HelpSite.h"

namespace uvo {

bool HelpHandlerSearchDialogTitle::ShowHelpByName(const std::string& name) {
  return huSearchWiki(name);
}

void HelpHandlerSearchDialogTitle::ShowHelpForPage(HelpPropertyPage& page) {
  huSearchWiki(page.GetHelpTitle());
}

void HelpHandlerSearchDialogTitle::ShowHelpForDialog(HelpDialog& dialog) {
  huSearchWiki(dialog.GetTitleText());
}

}  // namespace uvo
