#include "core/program/AboutText.h"

#include <stdexcept>
#include <utility>

#include "core/Services.h"
#include "core/detail/InstalledServices.h"
#include "core/diag/QuietMode.h"
#include "core/diag/UvLog.h"
#include "core/program/ProductVersion.h"
#include "core/text/NumberText.h"

int guProgramType = 1;

namespace {

constexpr int kThisProduct = 2;
constexpr const char* kCrLf = "\r\n";

struct AboutState {
  AboutNotices notices;
};

class FunctionVersionText final : public uvo::core::KitVersionText {
 public:
  explicit FunctionVersionText(std::function<std::string()> provider)
      : value(std::move(provider)) {}
  std::string VersionText() override { return value(); }
  std::function<std::string()> value;
};

class FunctionVersionNumber final : public uvo::core::KitVersionNumber {
 public:
  explicit FunctionVersionNumber(std::function<int()> provider) : value(std::move(provider)) {}
  int VersionNumber() override { return value(); }
  std::function<int()> value;
};

class FunctionTextDialog final : public uvo::core::TextDialog {
 public:
  explicit FunctionTextDialog(TextDialogShower shower) : value(std::move(shower)) {}
  void Show(const std::string& text, const std::string& heading,
            const std::string& title) override {
    value(text, heading, title);
  }
  TextDialogShower value;
};

// Without a dialog the text goes to the program log.
class LogOnlyTextDialog final : public uvo::core::TextDialog, public kyr::NeutralService {
 public:
  void Show(const std::string& text, const std::string&, const std::string& title) override {
    uvo::UvLog::Instance()->Log(__FILE__, __LINE__, uvlog::debug, title + ":\r\n" + text);
  }
};

template <class Adapter, class Interface, class Function>
void InstallFunction(Interface* uvo::core::Services::*member, Function function) {
  const bool empty = !function;
  uvo::core::detail::ExchangeValue<Adapter>(member, std::move(function), empty);
}

AboutState& State() {
  static AboutState state;
  return state;
}

// LF becomes CR LF; a CR LF already there stays one.
std::string WithCrLf(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
    out += text[i];
  }
  return out;
}

}  // namespace

std::string wgProductCode() {
  // Sibling products share this code base but not this build.
  return "KYR";
}

const uvo::ProductVersion& wgProgramVersion() {
  static const uvo::ProductVersion version(uvo::ProductVersion::kProductNumber);
  return version;
}

std::string wgComposeProgramName(const std::string& productCode,
                                 const uvo::ProductVersion& version) {
  return productCode + " " + version.ToString(true) + " beta";
}

std::string wgProgramNameText() {
  guProgramType = kThisProduct;
  return wgComposeProgramName(wgProductCode(), wgProgramVersion());
}

void wgSetAboutNotices(const AboutNotices& notices) { State().notices = notices; }

const AboutNotices& wgAboutNotices() { return State().notices; }

void wgSetGraphicsVersionProvider(std::function<std::string()> provider) {
  InstallFunction<FunctionVersionText>(&uvo::core::Services::graphicsVersion, std::move(provider));
}

void wgSetMappingSdkVersionProvider(std::function<int()> provider) {
  InstallFunction<FunctionVersionNumber>(&uvo::core::Services::mappingSdkVersion,
                                         std::move(provider));
}

void wgSetCadKitVersionProvider(std::function<std::string()> provider) {
  InstallFunction<FunctionVersionText>(&uvo::core::Services::cadKitVersion, std::move(provider));
}

int wgLocalYear(std::time_t when) {
  std::tm local{};
  if (!localtime_r(&when, &local))
    throw std::runtime_error("could not convert calendar time to local time");
  return local.tm_year + 1900;
}

AboutTextParts wgGatherAboutTextParts(const std::string& longName, const char* firstExtra,
                                      const char* secondExtra) {
  const AboutState& state = State();
  const uvo::core::Services& services = uvo::core::CoreServices();
  AboutTextParts parts;
  parts.productCode = wgProductCode();
  parts.fullVersion = wgProgramVersion().ToString(true);
  parts.buildDate = uvo::gnBuildDate();
  parts.longName = longName;
  parts.year = wgLocalYear(std::time(nullptr));
  parts.notices = state.notices;
  if (firstExtra) parts.firstExtra = firstExtra;
  parts.graphicsVersion = services.graphicsVersion->VersionText();
  parts.mappingSdkVersion = services.mappingSdkVersion->VersionNumber();
  parts.cadKitVersion = services.cadKitVersion->VersionText();
  if (secondExtra) parts.secondExtra = secondExtra;
  return parts;
}

std::string wgComposeAboutText(const AboutTextParts& parts) {
  const AboutNotices& n = parts.notices;
  std::string text;
  const auto line = [&text](const std::string& content) { text += content + kCrLf; };

  line(parts.productCode + " " + parts.fullVersion + " beta");
  line("Build Date: " + parts.buildDate);
  line("");
  line(parts.longName + " beta");
  line(n.copyrightBefore + std::to_string(parts.year) + n.copyrightAfter);
  line(n.company);
  line(n.rights);
  line(n.webAddress);
  if (parts.firstExtra) line(*parts.firstExtra);
  line("");
  line("Using graphics library " + parts.graphicsVersion);
  line("");
  line("Technical Support");
  line(n.supportPage);
  line(n.supportEmail);
  line(n.supportPhone);
  line("");
  // A stream's default form: up to six significant digits, no trailing zeros.
  line("Global Mapper SDK version: " + stFormatReal(parts.mappingSdkVersion / 100.0, 'g', 6));
  line("Teigha SDK version: " + parts.cadKitVersion);
  line("");
  line("See license.rtf in the installation folder of this application");
  line(" for information about the following libraries, some of which may");
  line(" be used by this application: BUGTRAP, FREETYPE, GMOCK, HDF5,");
  line(" NETCDF, QT, Ticpp, VTK, Xerces, Boost, SourceGrid.");
  text += kCrLf;
  if (parts.secondExtra) text += kCrLf + *parts.secondExtra;
  return text;
}

void wgAboutText(const std::string& longName, const char* firstExtra, const char* secondExtra) {
  const std::string text =
      wgComposeAboutText(wgGatherAboutTextParts(longName, firstExtra, secondExtra));
  const std::string title = "About " + wgProductCode();
  gnShowTextDialog(text, title, title);
}

void gnSetTextDialogShower(TextDialogShower shower) {
  InstallFunction<FunctionTextDialog>(&uvo::core::Services::textDialog, std::move(shower));
}

int gnShowTextDialog(const std::string& text, const std::string& heading,
                     const std::string& title) {
  if (uvo::IsQuiet()) return 1;
  uvo::core::CoreServices().textDialog->Show(WithCrLf(text), heading, title);
  return 1;
}

namespace uvo::core {
TextDialog* LogTextDialog() {
  static LogOnlyTextDialog service;
  return &service;
}
}  // namespace uvo::core
