#include "controls/ui/TextFileViewer.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <QMimeDatabase>
#include <QProcess>
#include <QStringList>

#include "controls/ui/ControlsIds.h"
#include "core/feedback/BusyCount.h"
#include "core/feedback/BusyScope.h"
#include "core/messages/MessageBoxes.h"
#include "core/process/CommandLine.h"
#include "core/process/LaunchProcess.h"
#include "core/shell/RegisteredProgram.h"
#include "platform/afx/CDataExchange.h"
#include "platform/afx/CWinApp.h"
#include "platform/afx/FileDialog.h"

namespace uvo {

namespace {

constexpr const char* kEditorSection = "Generals";
constexpr const char* kEditorEntry = "DefEd";

std::string TrimmedText(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

std::string EnvironmentOr(const char* name, const std::string& fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::string(value) : fallback;
}

// The folders that hold application entries, most important first.
std::vector<std::filesystem::path> ApplicationFolders() {
  std::vector<std::filesystem::path> folders;
  const std::string home = EnvironmentOr("HOME", "");
  folders.emplace_back(
      std::filesystem::path(EnvironmentOr("XDG_DATA_HOME", home + "/.local/share")) /
      "applications");
  const std::string dataDirs = EnvironmentOr("XDG_DATA_DIRS", "/usr/local/share:/usr/share");
  std::size_t start = 0;
  while (start <= dataDirs.size()) {
    const std::size_t end = std::min(dataDirs.find(':', start), dataDirs.size());
    if (end > start) {
      folders.emplace_back(std::filesystem::path(dataDirs.substr(start, end - start)) /
                           "applications");
    }
    start = end + 1;
  }
  return folders;
}

// The command and name of an application entry ("gedit.desktop").
TextEditorProgram ReadApplicationEntry(const std::string& entryId) {
  for (const auto& folder : ApplicationFolders()) {
    std::ifstream in(folder / entryId);
    if (!in) continue;
    TextEditorProgram program;
    bool inMainGroup = false;
    std::string line;
    while (std::getline(in, line)) {
      line = TrimmedText(line);
      if (!line.empty() && line.front() == '[') {
        inMainGroup = line == "[Desktop Entry]";
        continue;
      }
      if (!inMainGroup) continue;
      if (line.rfind("Exec=", 0) == 0 && program.path.empty()) {
        std::string command = line.substr(5);
        // The placeholders (%f, %U, ...) stand where the file goes.
        const std::size_t placeholder = command.find('%');
        if (placeholder != std::string::npos) command.erase(placeholder);
        program.path = TrimmedText(command);
      } else if (line.rfind("Name=", 0) == 0 && program.description.empty()) {
        program.description = wgTrimFileDescription(TrimmedText(line.substr(5)));
      }
    }
    return program;
  }
  return {};
}

// The default application entry of a MIME type, "" when the tool is
// missing or knows none.
std::string DefaultApplicationEntry(const std::string& mimeType) {
  QProcess query;
  query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"),
                                           QString::fromStdString(mimeType)});
  if (!query.waitForStarted(5000)) return {};
  if (!query.waitForFinished(10000)) {
    query.kill();
    query.waitForFinished(1000);
    return {};
  }
  if (query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0) return {};
  const QString text = QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed();
  return text.section(QLatin1Char('\n'), 0, 0).trimmed().toStdString();
}

// Lifts the program's busy state while the user chooses and the program
// starts, and raises it again afterwards by the same amount.
class BusyLift {
 public:
  BusyLift() : m_saved(fbBusyCount) {
    fbBusyCount = 0;
    if (m_saved > 0) feedback::BusyScope endActions(true, false, fbGetBusySignal());
  }
  ~BusyLift() {
    for (int i = 0; i < m_saved; ++i) feedback::BusyScope raise(false, true, fbGetBusySignal());
  }
  BusyLift(const BusyLift&) = delete;
  BusyLift& operator=(const BusyLift&) = delete;

 private:
  int m_saved;
};

}  // namespace

const std::vector<std::string>& gnTextEditorExtensions() {
  static const std::vector<std::string> extensions = {".txt", ".wri", ".rtf", ".doc",
                                                      ".wpd", ".htm", ".html"};
  return extensions;
}

TextEditorProgram gnFindExtensionProgram(const std::string& extension) {
  const std::string name =
      "file" + (extension.empty() || extension[0] == '.' ? extension : "." + extension);
  const QMimeType type =
      QMimeDatabase().mimeTypeForFile(QString::fromStdString(name), QMimeDatabase::MatchExtension);
  if (!type.isValid() || type.isDefault()) return {};
  const std::string entry = DefaultApplicationEntry(type.name().toStdString());
  if (entry.empty()) return {};
  return ReadApplicationEntry(entry);
}

bool gnSameProgram(const std::string& a, const std::string& b) {
  const std::string x = TrimmedText(a);
  const std::string y = TrimmedText(b);
  if (x == y) return true;
  if (x.find('/') != std::string::npos || y.find('/') != std::string::npos) return false;
  return x.size() == y.size() && std::equal(x.begin(), x.end(), y.begin(), [](char p, char q) {
           return std::tolower(static_cast<unsigned char>(p)) ==
                  std::tolower(static_cast<unsigned char>(q));
         });
}

BEGIN_MESSAGE_MAP(CDialogChooseTextEditor, CDialogUDAK)
  ON_BN_CLICKED(IDC_VIEW_FIND_OTHER, OnFindOther)
END_MESSAGE_MAP()

CDialogChooseTextEditor::CDialogChooseTextEditor(const std::string& file, const std::string& editor,
                                                 CWnd* parent)
    : CDialogUDAK(IDD_VIEW_DATA_FILE, parent), editorPath(editor), fileName(file) {}

void CDialogChooseTextEditor::DoDataExchange(CDataExchange* pDX) {
  CDialogUDAK::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_VIEW_FIND_OTHER, m_findOther);
  DDX_Control(pDX, IDC_VIEW_PROGRAMS, m_programs);
  DDX_Control(pDX, IDC_VIEW_FILE_NAME, m_fileLabel);
  DDX_Check(pDX, IDC_VIEW_NEVER_ASK, neverAsk);
}

BOOL CDialogChooseTextEditor::OnInitDialog() {
  CDialogUDAK::OnInitDialog();
  m_fileLabel.SetText(fileName);
  FillEditorList();
  return TRUE;
}

void CDialogChooseTextEditor::FillEditorList() {
  m_programs.ResetContent();
  editorPaths.clear();
  int selection = -1;
  auto add = [&](const TextEditorProgram& program) {
    const int at =
        m_programs.AddString(program.description.empty() ? program.path : program.description);
    if (at < 0) return;
    editorPaths.resize(std::max<std::size_t>(editorPaths.size(), static_cast<std::size_t>(at) + 1));
    editorPaths[static_cast<std::size_t>(at)] = program.path;
    if (selection < 0 && !editorPath.empty() && gnSameProgram(program.path, editorPath)) {
      selection = at;
    }
  };
  auto listed = [&](const std::string& path) {
    return std::any_of(editorPaths.begin(), editorPaths.end(),
                       [&](const std::string& p) { return gnSameProgram(p, path); });
  };
  for (const std::string& extension : gnTextEditorExtensions()) {
    const TextEditorProgram program = gnFindExtensionProgram(extension);
    // An extension nobody opens adds nothing.
    if (program.path.empty() || listed(program.path)) continue;
    add(program);
  }
  if (!listed(kDesktopOpener)) add({kDesktopOpener, "Desktop default (xdg-open)"});
  // A remembered program that no file type names comes last, chosen.
  if (selection < 0 && !editorPath.empty()) add({editorPath, std::string()});
  if (selection < 0) {
    selection = 0;
    editorPath = editorPaths.empty() ? std::string() : editorPaths.front();
  }
  m_programs.SetCurSel(selection);
}

void CDialogChooseTextEditor::OnFindOther() {
  std::error_code ignored;
  const std::filesystem::path kept = std::filesystem::current_path(ignored);
  kyr::afx::FileDialog browse(true, nullptr, nullptr, OFN_HIDEREADONLY, "All Programs (*)|*||",
                              nullptr);
  if (browse.DoModal() == IDOK) {
    editorPath = browse.GetPathName();
    FillEditorList();
  }
  if (!kept.empty()) std::filesystem::current_path(kept, ignored);
}

void CDialogChooseTextEditor::OnOK() {
  const int chosen = m_programs.GetCurSel();
  if (chosen >= 0 && static_cast<std::size_t>(chosen) < editorPaths.size()) {
    editorPath = editorPaths[static_cast<std::size_t>(chosen)];
  }
  CDialogUDAK::OnOK();
}

}  // namespace uvo

bool guViewFileInTextEditor(std::string file, bool* askAgain) {
  uvo::BusyLift lift;
  if (file.empty()) {
    kyr::afx::FileDialog open(true, nullptr, nullptr, OFN_HIDEREADONLY, "All Files (*.*)|*.*||",
                              nullptr);
    if (open.DoModal() != IDOK) return false;
    file = open.GetPathName();
  }
  CWinApp* app = AfxGetApp();
  std::string program = app ? std::string(static_cast<const char*>(app->GetProfileString(
                                  uvo::kEditorSection, uvo::kEditorEntry, "")))
                            : std::string();
  const bool ask = askAgain && *askAgain;
  if (ask || program.empty()) {
    uvo::CDialogChooseTextEditor chooser(file, program);
    chooser.neverAsk = ask ? FALSE : TRUE;
    if (chooser.DoModal() != IDOK) return false;
    program = chooser.editorPath;
    if (app) app->WriteProfileString(uvo::kEditorSection, uvo::kEditorEntry, program.c_str());
    if (askAgain) *askAgain = !chooser.neverAsk;
  }
  std::vector<std::string> arguments = gnSplitCommandLine(program);
  if (arguments.empty()) arguments.push_back(uvo::kDesktopOpener);
  arguments.push_back(file);
  if (gnLaunchArguments(std::move(arguments), std::string(), false, true) == 0) {
    gnMessageWithOk(1, "The program \"" + program + "\" could not be started to show \"" + file +
                           "\". Choose another program to view data files.");
    return false;
  }
  return true;
}
