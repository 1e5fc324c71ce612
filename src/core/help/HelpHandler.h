#pragma once
// What a dialog's Help button opens. A help handler shows the page that
// describes a dialog, a property page or a toolkit dialog known by its help
// key; the program installs one handler for the help source the user chose
// (HelpInstall.h). The dialog bases implement the small interfaces below so
// that this library needs none of their headers.

#include <string>

namespace uvo {

// A native dialog as help sees it.
class HelpDialog {
 public:
  virtual ~HelpDialog() = default;
  // The dialog's key in the dialog-help tables.
  virtual int GetHelpId() = 0;
  // The dialog's window text, searched for when no page is known.
  virtual std::string GetTitleText() = 0;
};

// A native property page as help sees it.
class HelpPropertyPage {
 public:
  virtual ~HelpPropertyPage() = default;
  // The page's template resource id.
  virtual int GetHelpId() = 0;
  // The sheet's title, then a blank and the page's title when they differ.
  virtual std::string GetHelpTitle() = 0;
};

class HelpHandler {
 public:
  // A dialog known by a name: the help key of a toolkit dialog, or a page
  // name. Answers whether help was opened.
  virtual bool ShowHelpByName(const std::string& name) = 0;
  virtual void ShowHelpForPage(HelpPropertyPage& page) = 0;
  virtual void ShowHelpForDialog(HelpDialog& dialog) = 0;
  virtual ~HelpHandler() = default;
};

// Through this the toolkit dialog base asks for help with the dialog's help
// key (its help topic, or its class name without namespace).
class QDialogUvoCallback {
 public:
  virtual ~QDialogUvoCallback() = default;
  virtual void OnHelp(const std::string& helpKey) = 0;
};

}  // namespace uvo
