#include "core/general/AboutText.h"

#include <stdexcept>
#include <utility>

#include "core/diag/QuietMode.h"
#include "core/diag/UvLog.h"
#include "core/general/ProductVersion.h"
#include "core/text/NumberText.h"

int guProgramType = 1;

namespace {

constexpr int kThisProduct = 2;
constexpr const char* kCrLf = "\r\n";

struct AboutState {
  AboutNotices notices;
  std::function<std::string()> graphicsVersion;
  std::function<int()> mappingSdkVersion;
  std::function<std::string()> cadKitVersion;
  TextDialogShower textDialog;
};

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

std::string wgComposeProgramName(const std::string& productCode, const uvo::ProductVersion& version) {
  return productCode + " " + version.ToString(true) + " beta";
}

std::string wgProgramNameText() {
  guProgramType = kThisProduct;
  return wgComposeProgramName(wgProductCode(), wgProgramVersion());
}

void wgSetAboutNotices(const AboutNotices& notices) { State().notices = notices; }

const AboutNotices& wgAboutNotices() { return State().notices; }

void wgSetGraphicsVersionProvider(std::function<std::string()> provider) {
  State().graphicsVersion = std::move(provider);
}

void wgSetMappingSdkVersionProvider(std::function<int()> provider) {
  State().mappingSdkVersion = std::move(provider);
}

void wgSetCadKitVersionProvider(std::function<std::string()> provider) {
  State().cadKitVersion = std::move(provider);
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
  AboutTextParts parts;
  parts.productCode = wgProductCode();
  parts.fullVersion = wgProgramVersion().ToString(true);
  parts.buildDate = uvo::gnBuildDate();
  parts.longName = longName;
  parts.year = wgLocalYear(std::time(nullptr));
  parts.notices = state.notices;
  if (firstExtra) parts.firstExtra = firstExtra;
  if (state.graphicsVersion) parts.graphicsVersion = state.graphicsVersion();
  if (state.mappingSdkVersion) parts.mappingSdkVersion = state.mappingSdkVersion();
  if (state.cadKitVersion) parts.cadKitVersion = state.cadKitVersion();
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
  const std::string text = wgComposeAboutText(wgGatherAboutTextParts(longName, firstExtra, secondExtra));
  const std::string title = "About " + wgProductCode();
  gnShowTextDialog(text, title, title);
}

void gnSetTextDialogShower(TextDialogShower shower) { State().textDialog = std::move(shower); }

int gnShowTextDialog(const std::string& text, const std::string& heading, const std::string& title) {
  if (uvo::IsQuiet()) return 1;
  const std::string shown = WithCrLf(text);
  if (const auto& shower = State().textDialog) {
    shower(shown, heading, title);
  } else {
    uvo::UvLog::Instance()->Log(__FILE__, __LINE__, uvlog::debug, title + ":\r\n" + shown);
  }
  return 1;
}
