#include "controls/ui/TextFileViewer.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controls/ui/ControlTestSupport.h"
#include "controls/ui/ControlsIds.h"
#include "core/feedback/BusyCount.h"
#include "core/messages/MessageBoxes.h"
#include "platform/afx/CComboBox.h"
#include "platform/afx/FileDialog.h"

namespace {

namespace fs = std::filesystem;
using kyr::afx::ModalContext;
using kyr::controls::testing::PumpFor;
using kyr::controls::testing::WindowTest;

// Sets an environment variable for the scope, then puts the old value back.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedVariable() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

void WriteScript(const fs::path& path, const std::string& text) {
  std::ofstream(path) << text;
  fs::permissions(path, fs::perms::owner_all);
}

// A desktop of stand-ins in a scratch folder: `xdg-mime` names a viewer for
// plain text and web pages and a writer for rich text; the viewer writes the
// arguments it gets, one per line, to args.txt.
class TextViewer : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    std::string pattern = (fs::temp_directory_path() / "kyr-viewer-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    fs::create_directories(dir / "bin");
    fs::create_directories(dir / "share/applications");
    fs::create_directories(dir / "empty");
    WriteScript(dir / "bin/xdg-mime",
                "#!/bin/sh\n"
                "case \"$3\" in\n"
                "  text/plain|text/html) echo viewer.desktop ;;\n"
                "  application/rtf|text/rtf) echo writer.desktop ;;\n"
                "esac\n");
    WriteScript(dir / "bin/viewer",
                "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                    (dir / "args.tmp").string() + "\"\nmv \"" + (dir / "args.tmp").string() +
                    "\" \"" + (dir / "args.txt").string() + "\"\n");
    std::ofstream(dir / "share/applications/viewer.desktop")
        << "[Desktop Entry]\nType=Application\nName=Stand-in Viewer application\nExec="
        << (dir / "bin/viewer").string() << " --readonly %f\n"
        << "[Desktop Action New]\nExec=ignored\n";
    std::ofstream(dir / "share/applications/writer.desktop")
        << "[Desktop Entry]\nName=Writer\nExec=" << (dir / "bin/writer").string() << " %U\n";
    dataHome.emplace("XDG_DATA_HOME", (dir / "share").string());
    // The MIME database stays the system's; the application entries are ours.
    dataDirs.emplace("XDG_DATA_DIRS", (dir / "empty").string() + ":/usr/local/share:/usr/share");
    path.emplace("PATH", (dir / "bin").string() + ":/usr/bin:/bin");
    viewer = (dir / "bin/viewer").string() + " --readonly";
  }
  void TearDown() override {
    path.reset();
    dataDirs.reset();
    dataHome.reset();
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    WindowTest::TearDown();
  }
  // The arguments the viewer got (waits for it to finish).
  std::vector<std::string> ViewerArguments() {
    const fs::path args = dir / "args.txt";
    for (int i = 0; i < 500 && !fs::exists(args); ++i) PumpFor(10);
    std::vector<std::string> lines;
    std::ifstream in(args);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  static std::vector<std::string> Entries(CWnd& dialog) {
    std::vector<std::string> texts;
    auto* combo = static_cast<CComboBox*>(dialog.GetDlgItem(IDC_VIEW_PROGRAMS));
    if (!combo) return texts;
    for (int i = 0; i < combo->GetCount(); ++i) {
      CString text;
      combo->GetLBText(i, text);
      texts.emplace_back(static_cast<const char*>(text));
    }
    return texts;
  }
  static std::string Stored() {
    return static_cast<const char*>(AfxGetApp()->GetProfileString("Generals", "DefEd", ""));
  }

  fs::path dir;
  std::string viewer;
  std::optional<ScopedVariable> dataHome, dataDirs, path;
};

TEST_F(TextViewer, DesktopDefaultsOfFileTypes) {
  const uvo::TextEditorProgram text = uvo::gnFindExtensionProgram(".txt");
  EXPECT_EQ(text.path, viewer) << "the placeholder and what follows it are cut";
  EXPECT_EQ(text.description, "Stand-in Viewer");
  EXPECT_EQ(uvo::gnFindExtensionProgram("html").path, viewer);
  EXPECT_EQ(uvo::gnFindExtensionProgram(".rtf").description, "Writer");
  EXPECT_TRUE(uvo::gnFindExtensionProgram(".doc").path.empty()) << "no default program";
  EXPECT_TRUE(uvo::gnFindExtensionProgram("").path.empty());
  ScopedVariable noTools("PATH", (dir / "empty").string());
  EXPECT_TRUE(uvo::gnFindExtensionProgram(".txt").path.empty()) << "no xdg tool: nothing";
}

TEST_F(TextViewer, ProgramComparison) {
  EXPECT_TRUE(uvo::gnSameProgram(" gedit ", "GEdit"));
  EXPECT_TRUE(uvo::gnSameProgram("/usr/bin/kate", "/usr/bin/kate"));
  EXPECT_FALSE(uvo::gnSameProgram("/usr/bin/Kate", "/usr/bin/kate")) << "paths keep their case";
  EXPECT_FALSE(uvo::gnSameProgram("kate", "gedit"));
}

TEST_F(TextViewer, ChooserListsEachProgramOnceAndTheOpener) {
  const struct {
    const char* name;
    std::string stored;
    std::vector<std::string> entries;
    int selected;
  } cases[] = {
      {"nothing stored", "", {"Stand-in Viewer", "Writer", "Desktop default (xdg-open)"}, 0},
      {"a listed program",
       (dir / "bin/writer").string(),
       {"Stand-in Viewer", "Writer", "Desktop default (xdg-open)"},
       1},
      {"a program no type names",
       "/opt/editors/kyr-edit",
       {"Stand-in Viewer", "Writer", "Desktop default (xdg-open)", "/opt/editors/kyr-edit"},
       3},
  };
  for (const auto& c : cases) {
    uvo::CDialogChooseTextEditor chooser("/data/run 1.out", c.stored);
    std::vector<std::string> entries;
    int selected = -2;
    std::string label;
    driver.Push([&](ModalContext& box) {
      entries = Entries(chooser);
      selected = box.GetChosenItem(IDC_VIEW_PROGRAMS);
      label = box.GetText(IDC_VIEW_FILE_NAME);
      EXPECT_EQ(box.Caption(), "View Data File");
      box.PressButton(IDOK);
    });
    ASSERT_EQ(chooser.DoModal(), IDOK) << c.name;
    EXPECT_EQ(entries, c.entries) << c.name;
    EXPECT_EQ(selected, c.selected) << c.name;
    EXPECT_EQ(label, "/data/run 1.out") << c.name;
    EXPECT_EQ(chooser.editorPath, chooser.editorPaths[static_cast<std::size_t>(c.selected)])
        << c.name;
  }
}

TEST_F(TextViewer, WithoutAnyAssociationOkTakesTheFirstEntry) {
  ScopedVariable noTools("PATH", (dir / "empty").string());
  uvo::CDialogChooseTextEditor chooser("a.txt", "");
  std::vector<std::string> entries;
  driver.Push([&](ModalContext& box) {
    entries = Entries(chooser);
    box.PressButton(IDOK);
  });
  ASSERT_EQ(chooser.DoModal(), IDOK);
  EXPECT_EQ(entries, std::vector<std::string>{"Desktop default (xdg-open)"});
  EXPECT_EQ(chooser.editorPath, "xdg-open");
}

TEST_F(TextViewer, FindOtherListsTheChosenProgramLastAndSelectsIt) {
  const std::string other = (dir / "bin/viewer").string();
  uvo::CDialogChooseTextEditor chooser("a.txt", "");
  std::vector<std::string> entries;
  int selected = -1;
  driver.Push([&](ModalContext& box) {
    driver.Push([&](ModalContext& browse) {
      EXPECT_EQ(browse.Kind(), "filedialog");
      browse.SetText(kyr::afx::kFileNameBoxId, other);
      browse.PressButton(IDOK);
    });
    box.PressButton(IDC_VIEW_FIND_OTHER);
    entries = Entries(chooser);
    selected = box.GetChosenItem(IDC_VIEW_PROGRAMS);
    box.PressButton(IDOK);
  });
  const auto folder = fs::current_path();
  ASSERT_EQ(chooser.DoModal(), IDOK);
  EXPECT_EQ(fs::current_path(), folder) << "the current folder is put back";
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries.back(), other) << "the bare program is not the viewer entry's command";
  EXPECT_EQ(selected, 3);
  EXPECT_EQ(chooser.editorPath, other);
}

TEST_F(TextViewer, ChosenProgramIsRememberedAndGetsTheFileAsOneArgument) {
  const std::string file = (dir / "my \"run\" 1.txt").string();
  std::ofstream(file) << "data";
  bool askAgain = false;
  int ticked = -1;
  driver.Push([&](ModalContext& box) {
    ticked = box.GetCheck(IDC_VIEW_NEVER_ASK);
    box.ChooseItem(IDC_VIEW_PROGRAMS, 0);
    box.PressButton(IDOK);
  });
  ASSERT_TRUE(guViewFileInTextEditor(file, &askAgain));
  EXPECT_EQ(ticked, 1) << "asked only because nothing was stored";
  EXPECT_FALSE(askAgain);
  EXPECT_EQ(Stored(), viewer);
  EXPECT_EQ(ViewerArguments(), (std::vector<std::string>{"--readonly", file}));

  // Remembered and not to be asked: no chooser this time.
  fs::remove(dir / "args.txt");
  ASSERT_TRUE(guViewFileInTextEditor(file, &askAgain));
  EXPECT_EQ(ViewerArguments(), (std::vector<std::string>{"--readonly", file}));
}

TEST_F(TextViewer, AskingAgainAndCancelling) {
  AfxGetApp()->WriteProfileString("Generals", "DefEd", viewer.c_str());
  bool askAgain = true;
  int ticked = -1;
  driver.Push([&](ModalContext& box) {
    ticked = box.GetCheck(IDC_VIEW_NEVER_ASK);
    box.PressButton(IDCANCEL);
  });
  EXPECT_FALSE(guViewFileInTextEditor((dir / "a.txt").string(), &askAgain));
  EXPECT_EQ(ticked, 0);
  EXPECT_TRUE(askAgain) << "a cancelled chooser changes nothing";
  EXPECT_EQ(Stored(), viewer);

  driver.Push([&](ModalContext& box) {
    box.SetCheck(IDC_VIEW_NEVER_ASK, 0);
    box.ChooseItemText(IDC_VIEW_PROGRAMS, "Writer");
    box.PressButton(IDOK);
  });
  bool stillAsk = true;
  // The writer does not exist: the user is told and nothing is started.
  std::string told;
  const GnMessageBoxFunction saved = gnMessageBoxFunction;
  gnMessageBoxFunction = [&](HWND, const std::string& text, UINT) {
    told = text;
    return IDOK;
  };
  EXPECT_FALSE(guViewFileInTextEditor((dir / "a.txt").string(), &stillAsk));
  gnMessageBoxFunction = saved;
  EXPECT_NE(told.find("could not be started"), std::string::npos) << told;
  EXPECT_TRUE(stillAsk) << "the box was left clear";
  EXPECT_EQ(Stored(), (dir / "bin/writer").string());
}

TEST_F(TextViewer, AnEmptyFileNameAsksForTheFile) {
  AfxGetApp()->WriteProfileString("Generals", "DefEd", viewer.c_str());
  bool askAgain = false;
  std::string kind;
  driver.Push([&](ModalContext& box) {
    kind = box.Kind();
    box.PressButton(IDCANCEL);
  });
  EXPECT_FALSE(guViewFileInTextEditor("", &askAgain));
  EXPECT_EQ(kind, "filedialog");
}

TEST_F(TextViewer, TheBusyStateIsLiftedWhileChoosingAndRestoredAfter) {
  fbBusyCount = 2;
  int during = -1;
  driver.Push([&](ModalContext& box) {
    during = fbBusyCount;
    box.PressButton(IDCANCEL);
  });
  bool askAgain = true;
  EXPECT_FALSE(guViewFileInTextEditor((dir / "a.txt").string(), &askAgain));
  EXPECT_EQ(during, 0);
  EXPECT_EQ(fbBusyCount, 2);
  fbBusyCount = 0;
}

}  // namespace
