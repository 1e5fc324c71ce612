#include "core/help/HelpHandlerDialogKnown.h"

#include <exception>
#include <utility>

#include "core/Services.h"
#include "core/detail/InstalledServices.h"
#include "core/help/HelpHandlerSearchDialogTitle.h"
#include "core/help/HelpSite.h"
#include "core/messages/MessageBoxes.h"

namespace {

// How long the reachability check waits for the help site.
constexpr int kReachTimeoutMs = 5000;

class FunctionFetch final : public uvo::core::HelpTableFetch {
 public:
  explicit FunctionFetch(uvo::HelpTableFetcher fetcher) : value(std::move(fetcher)) {}
  std::unique_ptr<uvo::HelpTableSource> Open(const std::string& url) override { return value(url); }
  uvo::HelpTableFetcher value;
};

class NoFetch final : public uvo::core::HelpTableFetch, public kyr::NeutralService {
 public:
  std::unique_ptr<uvo::HelpTableSource> Open(const std::string&) override { return nullptr; }
};

}  // namespace

namespace uvo::core {
HelpTableFetch* NoHelpTableFetch() {
  static NoFetch service;
  return &service;
}
}  // namespace uvo::core

uvo::HelpTableFetcher huSetDialogHelpTableFetcher(uvo::HelpTableFetcher fetcher) {
  const bool empty = !fetcher;
  return uvo::core::detail::ExchangeValue<FunctionFetch>(&uvo::core::Services::helpTable,
                                                         std::move(fetcher), empty);
}

void huLoadDialogHelpTable(uvo::HelpHandlerDialogKnown::impl& table) {
  table.idTable.clear();
  table.nameTable.clear();
  try {
    std::unique_ptr<uvo::HelpTableSource> source =
        uvo::core::CoreServices().helpTable->Open(huDialogHelpTableUrl());
    if (!source) {
      table.loaded = true;
      return;
    }
    const std::string root = huHelpSiteRoot();
    std::string line;
    bool inRows = false;
    while (source->ReadLine(line)) {
      if (!inRows) {
        inRows = huIsDialogHelpHeader(line);
        continue;
      }
      if (line.find("</ul>") != std::string::npos) break;
      uvo::HelpTableEntry entry;
      const uvo::HelpLineResult result = huParseDialogHelpLine(line, true, root, entry);
      if (result == uvo::HelpLineResult::EmptyPage) return;
      if (result == uvo::HelpLineResult::Entry)
        huAddDialogHelpEntry(entry, table.idTable, table.nameTable);
    }
    table.loaded = true;
  } catch (const std::exception&) {
    // A failed transfer is tried again at the next lookup.
  }
}

namespace uvo {

HelpTableTextSource::HelpTableTextSource(const std::string& text)
    : lines_(huSplitHelpLines(text)) {}

bool HelpTableTextSource::ReadLine(std::string& line) {
  if (next_ >= lines_.size()) return false;
  line = lines_[next_++];
  return true;
}

bool HelpHandlerDialogKnown::impl::IsConnected() { return huSystemIsConnected(); }

bool HelpHandlerDialogKnown::impl::CanReachHelpSite() {
  return huCanConnectToHost(huHelpSiteHost(), kReachTimeoutMs);
}

bool HelpHandlerDialogKnown::impl::OpenUrl(const std::string& url) { return huOpenUrl(url); }

std::string HelpHandlerDialogKnown::impl::PageForId(int id) {
  if (!loaded) huLoadDialogHelpTable(*this);
  const auto it = idTable.find(id);
  return it == idTable.end() ? std::string() : it->second;
}

std::string HelpHandlerDialogKnown::impl::PageForName(const std::string& name) {
  if (!loaded) huLoadDialogHelpTable(*this);
  const auto it = nameTable.find(name);
  return it == nameTable.end() ? std::string() : it->second;
}

bool HelpHandlerDialogKnown::impl::ShowPage(int id, const std::string& name, bool& notFound) {
  notFound = false;
  errorText.clear();
  std::string page;
  if (!IsConnected()) {
    errorText = huNoNetworkText;
  } else if (!CanReachHelpSite()) {
    errorText = "Unable to access " + huHelpSiteHost() + ".";
  } else {
    page = id != -1 ? PageForId(id) : PageForName(name);
    if (page.empty()) notFound = true;
  }
  if (page.empty()) {
    if (showErrors && !errorText.empty()) gnShowMessage(1, errorText);
    return false;
  }
  OpenUrl(page);
  return true;
}

HelpHandlerDialogKnown::HelpHandlerDialogKnown() : m_impl(std::make_unique<impl>()) {}

HelpHandlerDialogKnown::HelpHandlerDialogKnown(std::unique_ptr<impl> implementation)
    : m_impl(implementation ? std::move(implementation) : std::make_unique<impl>()) {}

HelpHandlerDialogKnown::~HelpHandlerDialogKnown() = default;

bool HelpHandlerDialogKnown::ShowHelpByName(const std::string& name) {
  bool notFound = false;
  const bool shown = m_impl->ShowPage(-1, name, notFound);
  if (notFound) return HelpHandlerSearchDialogTitle().ShowHelpByName(name);
  return shown;
}

void HelpHandlerDialogKnown::ShowHelpForPage(HelpPropertyPage& page) {
  bool notFound = false;
  m_impl->ShowPage(page.GetHelpId(), std::string(), notFound);
  if (notFound) HelpHandlerSearchDialogTitle().ShowHelpForPage(page);
}

void HelpHandlerDialogKnown::ShowHelpForDialog(HelpDialog& dialog) {
  bool notFound = false;
  m_impl->ShowPage(dialog.GetHelpId(), std::string(), notFound);
  if (notFound) HelpHandlerSearchDialogTitle().ShowHelpForDialog(dialog);
}

}  // namespace uvo
