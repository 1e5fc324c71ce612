#pragma once
// The online help site: its addresses, and opening them in the user's web
// browser. Addresses are opened with the desktop's opener, the address as
// one argument, never through a shell.

#include <string>

// Profile section and key of the help site's host name (a setting of the
// program; a neutral address until the installation sets its own).
inline constexpr const char* huPreferencesSection = "Preferences";
inline constexpr const char* huHelpSiteKey = "Help Site Host";
inline constexpr const char* huDefaultHelpSiteHost = "help.kyr.example.org";

// The host name from the profile, else the default.
std::string huHelpSiteHost();
// "http://" + host + "/".
std::string huHelpSiteRoot();

// The online dialog-help table: root + "uvo/KYR:KYR_" + major.minor +
// "_Dialog_Help".
std::string huDialogHelpTableUrl();

// Opens the address in the web browser; true when the opener was started
// (whether the browser then shows the page is not known here).
bool huOpenUrl(const std::string& url);
// Opens root + "index.php?title=" + title.
bool huOpenWikiPage(const std::string& title);
// Opens root + "uvo/Special:Search?search=" + text + "&go=Go" (the text unencoded).
bool huSearchWiki(const std::string& text);

// Whether the system has a network connection: an interface other than the
// loopback that is up and has an address.
bool huSystemIsConnected();
// Whether a connection to the host's web port can be made within the time
// (milliseconds); a name that does not resolve cannot be reached.
bool huCanConnectToHost(const std::string& host, int timeoutMs);
