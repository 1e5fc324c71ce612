#pragma once
// The dialog-help table: an HTML list that maps a dialog (its numeric help
// id or its name) to the help page that describes it. The help folder
// carries a copy as Documents/dialoghelp.htm; the help site serves the
// current one as a web page. Both are read line by line.

#include <string>
#include <unordered_map>
#include <vector>

namespace uvo {

// One row of the table: a dialog id or a dialog name, and its page.
struct HelpTableEntry {
  bool hasId = false;
  int id = 0;
  std::string name;
  std::string page;
};

enum class HelpLineResult {
  NoEntry,    // the line holds no usable row
  Entry,      // `entry` is filled
  EmptyPage,  // online rules only: a link with an empty target, which ends the loading
};

// Tables keyed by dialog id and by dialog name; the first row for a key wins.
using HelpIdTable = std::unordered_map<int, std::string>;
using HelpNameTable = std::unordered_map<std::string, std::string>;

}  // namespace uvo

// The table's header line: it holds "Dialog ID" or "Wiki Page". Rows follow it.
bool huIsDialogHelpHeader(const std::string& line);

// Parses one row: the page is the first link target (the text between the
// double quotes after "<a href="); the dialog is the first word after the
// first "|", without "</li>" and "</ol>", an id when the whole word is an
// integer (a leading "0x" hexadecimal, a leading "0" octal), else a name.
// With `online`, a page without "http" becomes `siteRoot` followed by the
// page without its leading "/", and an empty page answers EmptyPage.
uvo::HelpLineResult huParseDialogHelpLine(const std::string& line, bool online,
                                          const std::string& siteRoot, uvo::HelpTableEntry& entry);

// Adds a row to the table of its kind unless the key is there already; a
// row with an empty name and no id goes nowhere.
void huAddDialogHelpEntry(const uvo::HelpTableEntry& entry, uvo::HelpIdTable& ids,
                          uvo::HelpNameTable& names);

// The rows of the help folder's copy of the table: lines after the header;
// a line with "<p" but without "</p>" is joined (no separator) with the
// following lines up to the first that holds "</p>", or to the end of the
// text.
std::vector<uvo::HelpTableEntry> huParseLocalDialogHelpTable(const std::string& text);

// The text's lines without their ends; LF, CR LF and CR each end a line and
// a last line without an end is still one.
std::vector<std::string> huSplitHelpLines(const std::string& text);

// The help folder's document for a help-site page: the text after the last
// "KYR:", cut at the first "%", without "_", "/", "\", "-", ":", "," and
// ".", in lower case, with ".htm" appended ("KYR:Mesh_Module" gives
// "meshmodule.htm"); "" when the page has no "KYR:".
std::string huChmDocumentName(const std::string& page);
