#pragma once
// The online help: the help site's dialog-help table maps a dialog to its
// page, which opens in the web browser; a dialog the table does not know is
// searched for on the site by its title.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/help/HelpHandler.h"
#include "core/help/HelpTable.h"  // the impl holds the tables

namespace uvo {

// The lines of the online table as they arrive. ReadLine answers false at
// the end; it throws when the transfer fails.
class HelpTableSource {
 public:
  virtual ~HelpTableSource() = default;
  virtual bool ReadLine(std::string& line) = 0;
};

// A table already at hand as text.
class HelpTableTextSource : public HelpTableSource {
 public:
  explicit HelpTableTextSource(const std::string& text);
  bool ReadLine(std::string& line) override;

 private:
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
};

// Opens the table's address: a source, or null when the address cannot be
// opened at all.
using HelpTableFetcher = std::function<std::unique_ptr<HelpTableSource>(const std::string& url)>;

class HelpHandlerDialogKnown : public HelpHandler {
 public:
  class impl {
   public:
    virtual ~impl() = default;
    // The system reports a network connection.
    virtual bool IsConnected();
    // A connection to the help site's host can be made now.
    virtual bool CanReachHelpSite();
    // Opens the address in the browser.
    virtual bool OpenUrl(const std::string& url);

    // Opens the page of the dialog `id`, or of `name` when `id` is -1. False
    // with `notFound` set when the table has no page for it; false with an
    // error (shown as a warning when `showErrors` is set) without a network
    // or when the site cannot be reached.
    bool ShowPage(int id, const std::string& name, bool& notFound);
    // The page for an id or a name ("" when unknown); the table is loaded
    // first while it is not.
    std::string PageForId(int id);
    std::string PageForName(const std::string& name);

    bool loaded = false;
    bool showErrors = true;
    std::string errorText;
    HelpIdTable idTable;
    HelpNameTable nameTable;
  };

  HelpHandlerDialogKnown();
  // Takes a replacement of the network and browser operations.
  explicit HelpHandlerDialogKnown(std::unique_ptr<impl> implementation);
  ~HelpHandlerDialogKnown() override;
  HelpHandlerDialogKnown(const HelpHandlerDialogKnown&) = delete;
  HelpHandlerDialogKnown& operator=(const HelpHandlerDialogKnown&) = delete;

  // The name's page, else a search for the name; answers whether a page was opened.
  bool ShowHelpByName(const std::string& name) override;
  // The page's page, else a search for its titles.
  void ShowHelpForPage(HelpPropertyPage& page) override;
  // The dialog's page, else a search for its title.
  void ShowHelpForDialog(HelpDialog& dialog) override;

  impl& Impl() { return *m_impl; }

 private:
  std::unique_ptr<impl> m_impl;
};

}  // namespace uvo

// Reads the online table into the impl's tables: both are cleared, the
// header skipped, and each row parsed with the online rules until "</ul>"
// or the end; `loaded` is then set. An address that cannot be opened leaves
// the tables empty and sets `loaded`. A row with an empty link target or a
// failed transfer ends the reading with `loaded` still clear (rows read
// before stay), so that the next lookup tries again.
void huLoadDialogHelpTable(uvo::HelpHandlerDialogKnown::impl& table);

// Installs the fetcher of the online table (empty: none, the default, so
// the table cannot be opened and every dialog is searched for by title) and
// answers the one installed before.
uvo::HelpTableFetcher huSetDialogHelpTableFetcher(uvo::HelpTableFetcher fetcher);

// The message shown without a network connection.
inline constexpr const char* huNoNetworkText =
    "Cannot connect to the network. A connection is needed to use the online help.";
