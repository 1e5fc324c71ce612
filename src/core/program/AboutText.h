#pragma once
// The texts that identify the program: the program name text (main frame
// title, author of the model input files the program writes) and the About
// text. Also the text dialog through which the About text is shown.

#include <ctime>
#include <functional>
#include <optional>
#include <string>

namespace uvo {
class ProductVersion;
}

// The product whose names the texts, help file names and help pages use.
// Starts at 1; the main frame sets 2, this program's product, on creation.
extern int guProgramType;

// The product code of the program type: "KYR". Other types name sibling
// products that are not part of this build and answer the same code.
std::string wgProductCode();

// The program's version, made on first use from the product number.
const uvo::ProductVersion& wgProgramVersion();

// Product code, " ", full version with the platform text and " beta"
// ("KYR 5.1.2 (64-bit) beta"). Sets guProgramType to 2 first.
std::string wgProgramNameText();
std::string wgComposeProgramName(const std::string& productCode,
                                 const uvo::ProductVersion& version);

// The maker's notices and contacts of the About text; neutral texts until
// the application sets its own.
struct AboutNotices {
  std::string copyrightBefore = "Copyright (C) ";  // the year follows
  std::string copyrightAfter = " The KYR Project";
  std::string company = "The KYR Project";
  std::string rights = "All rights reserved.";
  std::string webAddress = "https://kyr.example.org/";
  std::string supportPage = "https://kyr.example.org/support/";
  std::string supportEmail = "support@kyr.example.org";
  std::string supportPhone = "Telephone support: none";
};
void wgSetAboutNotices(const AboutNotices& notices);
const AboutNotices& wgAboutNotices();

// Providers of the outside kits' version texts. The graphics layer answers
// the OpenGL version of the current context, the mapping layer the mapping
// SDK's version number (in hundredths), the CAD layer its kit's version
// text. Until installed (or after an empty function) they answer "", 0 and "".
void wgSetGraphicsVersionProvider(std::function<std::string()> provider);
void wgSetMappingSdkVersionProvider(std::function<int()> provider);
void wgSetCadKitVersionProvider(std::function<std::string()> provider);

// Everything the About text is made of.
struct AboutTextParts {
  std::string productCode;
  std::string fullVersion;  // "5.1.2 (64-bit)"
  std::string buildDate;    // "Feb 12 2018"
  std::string longName;
  int year = 0;
  AboutNotices notices;
  std::optional<std::string> firstExtra;  // after the web address
  std::string graphicsVersion;
  int mappingSdkVersion = 0;
  std::string cadKitVersion;
  std::optional<std::string> secondExtra;  // the last line, without a line end
};

// The year of the local date at `when`. Throws std::runtime_error ("could
// not convert calendar time to local time") when it cannot be had.
int wgLocalYear(std::time_t when);

// The parts from the running program, the installed providers and the
// local date now; a null extra text is left out. Throws as wgLocalYear.
AboutTextParts wgGatherAboutTextParts(const std::string& longName, const char* firstExtra,
                                      const char* secondExtra);

// The About text, its lines separated by CR LF.
std::string wgComposeAboutText(const AboutTextParts& parts);

// Builds the About text and shows it titled "About " + product code.
// Throws as wgLocalYear, and then shows nothing.
void wgAboutText(const std::string& longName, const char* firstExtra = nullptr,
                 const char* secondExtra = nullptr);

// Shows a text in the text dialog, its line feeds made CR LF, unless the
// program is quiet; returns 1. The user interface installs the dialog;
// without it the text goes to the program log as a debug record.
using TextDialogShower = std::function<void(const std::string& text, const std::string& heading,
                                            const std::string& title)>;
void gnSetTextDialogShower(TextDialogShower shower);
int gnShowTextDialog(const std::string& text, const std::string& heading, const std::string& title);
