#include "core/help/HelpSite.h"

#include <cerrno>

#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "core/process/ProcessLauncher.h"
#include "core/program/AboutText.h"
#include "core/program/ProductVersion.h"
#include "core/settings/SettingsValues.h"

namespace {

// Closes a socket with the scope.
class SocketHolder {
 public:
  explicit SocketHolder(int fd) : fd_(fd) {}
  ~SocketHolder() {
    if (fd_ >= 0) ::close(fd_);
  }
  SocketHolder(const SocketHolder&) = delete;
  SocketHolder& operator=(const SocketHolder&) = delete;
  int Get() const { return fd_; }

 private:
  int fd_;
};

// Frees the resolver's list with the scope.
struct AddressList {
  addrinfo* head = nullptr;
  ~AddressList() {
    if (head) ::freeaddrinfo(head);
  }
};

bool ConnectWithin(const addrinfo& address, int timeoutMs) {
  SocketHolder socket(::socket(
      address.ai_family, address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, address.ai_protocol));
  if (socket.Get() < 0) return false;
  if (::connect(socket.Get(), address.ai_addr, address.ai_addrlen) == 0) return true;
  if (errno != EINPROGRESS) return false;
  pollfd waiting{socket.Get(), POLLOUT, 0};
  int ready = 0;
  do {
    ready = ::poll(&waiting, 1, timeoutMs);
  } while (ready < 0 && errno == EINTR);
  if (ready <= 0) return false;
  int error = 0;
  socklen_t length = sizeof error;
  if (::getsockopt(socket.Get(), SOL_SOCKET, SO_ERROR, &error, &length) != 0) return false;
  return error == 0;
}

}  // namespace

std::string huHelpSiteHost() {
  std::string host;
  stgIoString(huPreferencesSection, huHelpSiteKey, &host, false, true);
  return host.empty() ? std::string(huDefaultHelpSiteHost) : host;
}

std::string huHelpSiteRoot() { return "http://" + huHelpSiteHost() + "/"; }

std::string huDialogHelpTableUrl() {
  const std::string code = wgProductCode();
  return huHelpSiteRoot() + "uvo/" + code + ":" + code + "_" +
         wgProgramVersion().ToStringMajorMinor(false) + "_Dialog_Help";
}

bool huOpenUrl(const std::string& url) {
  GnLaunchRequest request;
  request.program = "xdg-open";
  request.arguments = {url};
  return gnLaunchRequest(request) != 0;
}

bool huOpenWikiPage(const std::string& title) {
  return huOpenUrl(huHelpSiteRoot() + "index.php?title=" + title);
}

bool huSearchWiki(const std::string& text) {
  return huOpenUrl(huHelpSiteRoot() + "uvo/Special:Search?search=" + text + "&go=Go");
}

bool huSystemIsConnected() {
  ifaddrs* interfaces = nullptr;
  if (::getifaddrs(&interfaces) != 0) return false;
  bool connected = false;
  for (const ifaddrs* it = interfaces; it != nullptr && !connected; it = it->ifa_next) {
    if (it->ifa_addr == nullptr) continue;
    const int family = it->ifa_addr->sa_family;
    if (family != AF_INET && family != AF_INET6) continue;
    const unsigned flags = it->ifa_flags;
    connected = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
  }
  ::freeifaddrs(interfaces);
  return connected;
}

bool huCanConnectToHost(const std::string& host, int timeoutMs) {
  if (host.empty()) return false;
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  AddressList addresses;
  if (::getaddrinfo(host.c_str(), "80", &hints, &addresses.head) != 0) return false;
  for (const addrinfo* it = addresses.head; it != nullptr; it = it->ai_next) {
    if (ConnectWithin(*it, timeoutMs)) return true;
  }
  return false;
}
