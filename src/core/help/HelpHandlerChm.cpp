#include "core/help/HelpHandlerChm.h"

#include <fstream>
#include <sstream>

#include "core/base/PlatformPaths.h"
#include "core/process/ProcessLauncher.h"
#include "core/text/StringHelpers.h"

uvo::HelpIdTable huChmIdTable;
uvo::HelpNameTable huChmNameTable;

namespace {

std::string& HelpFolderOverride() {
  static std::string folder;
  return folder;
}

constexpr const char* kDialogHelpDocument = "/Documents/dialoghelp.htm";

// A table's page may name a document only inside Documents/.
bool StaysInFolder(const std::string& page) {
  if (page.empty() || page.front() == '/' || page.front() == '\\') return false;
  for (const std::string& part : stSplitAny(page, "/\\")) {
    if (part == "..") return false;
  }
  return true;
}

template <typename Table, typename Key>
std::string Lookup(Table& table, const Key& key, bool ids) {
  if (table.empty()) huLoadChmTable(ids);
  const auto it = table.find(key);
  return it == table.end() ? std::string() : it->second;
}

}  // namespace

std::string huChmFile() {
  const std::string& folder = HelpFolderOverride();
  if (!folder.empty())
    return uvo::paths::WithTrailingSeparator(uvo::paths::ToForwardSlashes(folder));
  return uvo::paths::ExecutableFolder() + "help/";
}

void huSetHelpFolder(const std::string& folder) { HelpFolderOverride() = folder; }

bool huReadFileFromChm(const std::string& helpFolder, const std::string& document,
                       std::string& text) {
  std::string relative = uvo::paths::ToForwardSlashes(document);
  while (!relative.empty() && relative.front() == '/') relative.erase(0, 1);
  if (relative.empty()) return false;
  std::ifstream in(
      uvo::paths::WithTrailingSeparator(uvo::paths::ToForwardSlashes(helpFolder)) + relative,
      std::ios::binary);
  if (!in) return false;
  std::ostringstream content;
  content << in.rdbuf();
  if (in.bad()) return false;
  text = content.str();
  return true;
}

void huLoadChmTable(bool ids) {
  std::string text;
  if (!huReadFileFromChm(huChmFile(), kDialogHelpDocument, text)) return;
  uvo::HelpIdTable idTable;
  uvo::HelpNameTable nameTable;
  for (uvo::HelpTableEntry entry : huParseLocalDialogHelpTable(text)) {
    std::string document = huChmDocumentName(entry.page);
    if (!document.empty()) entry.page = std::move(document);
    huAddDialogHelpEntry(entry, idTable, nameTable);
  }
  if (ids) {
    huChmIdTable = std::move(idTable);
  } else {
    huChmNameTable = std::move(nameTable);
  }
}

bool huShowChmPage(const std::string& page) {
  const std::string folder = huChmFile();
  GnLaunchRequest request;
  request.program = "xdg-open";
  request.arguments = {StaysInFolder(page)
                           ? folder + "Documents/" + uvo::paths::ToForwardSlashes(page)
                           : folder + huChmStartPage};
  return gnLaunchRequest(request) != 0;
}

namespace uvo {

bool HelpHandlerChm::ShowHelpByName(const std::string& name) {
  const std::string lowered = stToLowerCopy(name);
  if (lowered.find(".htm") != std::string::npos) return huShowChmPage(lowered);
  return huShowChmPage(Lookup(huChmNameTable, name, false));
}

void HelpHandlerChm::ShowHelpForPage(HelpPropertyPage& page) {
  huShowChmPage(Lookup(huChmIdTable, page.GetHelpId(), true));
}

void HelpHandlerChm::ShowHelpForDialog(HelpDialog& dialog) {
  huShowChmPage(Lookup(huChmIdTable, dialog.GetHelpId(), true));
}

}  // namespace uvo
