#pragma once
// Help from the help pages installed with the program: HTML documents in the
// "help/" folder beside the executable, opened with the desktop's opener.
// The folder's Documents/dialoghelp.htm maps dialogs to their documents.

#include <string>

#include "core/help/HelpHandler.h"
#include "core/help/HelpTable.h"  // the local tables are program-wide values

namespace uvo {

class HelpHandlerChm : public HelpHandler {
 public:
  // A name with ".htm" (any letter case) is the document itself, in lower
  // case; any other name is looked up in huChmNameTable. True when the
  // opener was started.
  bool ShowHelpByName(const std::string& name) override;
  // The page's help id looked up in huChmIdTable.
  void ShowHelpForPage(HelpPropertyPage& page) override;
  // The dialog's help id looked up in huChmIdTable.
  void ShowHelpForDialog(HelpDialog& dialog) override;
};

}  // namespace uvo

// The program-wide tables of the help folder's copy, dialog id or name to
// document name. Each is read from the folder at a lookup while it is empty.
extern uvo::HelpIdTable huChmIdTable;
extern uvo::HelpNameTable huChmNameTable;

// The help folder: the executable's folder + "help/" (with "/" at the end),
// or the folder set with huSetHelpFolder.
std::string huChmFile();
// Puts the help folder elsewhere (an installation that keeps it apart from
// the program, and the tests); "" restores the default.
void huSetHelpFolder(const std::string& folder);

// The document opened when no page is known: the folder's start page.
inline constexpr const char* huChmStartPage = "index.htm";

// Reads a document of the help folder (a name such as
// "/Documents/dialoghelp.htm", relative to the folder) whole into `text`.
// False, with `text` unchanged, when it cannot be read.
bool huReadFileFromChm(const std::string& helpFolder, const std::string& document,
                       std::string& text);

// Fills the id table (`ids`) or the name table from the folder's
// dialoghelp.htm: the table is cleared, the rows of its kind added with
// their pages made document names by huChmDocumentName (a page without
// "KYR:" stays as it is). Nothing changes when the document cannot be read.
void huLoadChmTable(bool ids);

// Opens a document of the help folder's Documents/ in the desktop's opener,
// or the start page when `page` is empty or would leave the folder. True
// when the opener was started.
bool huShowChmPage(const std::string& page);
