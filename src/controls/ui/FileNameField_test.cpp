#include "controls/ui/FileNameField.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controls/ui/DialogUDAK.h"
#include "controls/ui/TestControlsIds.h"
#include "platform/afx/CDataExchange.h"
#include "platform/afx/CWinApp.h"
#include "platform/afx/FileDialog.h"
#include "platform/afx/ModalDriver.h"
#include "platform/afx/ModalDriverTestApp.h"
#include "testing/ScratchConfig.h"

using kyr::afx::ModalContext;
using kyr::afx::ModalDriver;

namespace file_name_field_test {

// A dialog with one file field; it answers the field's question before
// browsing with `browseAnswer` and records what the field tells it.
class FileDialogHost : public uvo::CDialogUDAK {
 public:
  FileDialogHost() : CDialogUDAK(IDD_SHEET_FILE) {}
  uvo::CStaticFileName field;
  LRESULT browseAnswer = 0;
  std::vector<std::string> heard;

 protected:
  void DoDataExchange(CDataExchange* pDX) override {
    CDialogUDAK::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SHEET_FILE, field);
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_UDAK_FILENAME_BROWSING) {
      heard.push_back("browsing " + std::to_string(wParam));
      return browseAnswer;
    }
    if (message == WM_UDAK_FILENAME_CHANGED) {
      heard.push_back("changed " + std::to_string(wParam));
      return 0;
    }
    return CDialogUDAK::WindowProc(message, wParam, lParam);
  }
};

CRect RectIn(CWnd& parent, CWnd& child) {
  CRect rect;
  child.GetWindowRect(&rect);
  parent.ScreenToClient(&rect);
  return rect;
}

std::string WindowText(CWnd& window) {
  CString text;
  window.GetWindowText(text);
  return text.GetString();
}

class FileNameFieldBase : public ::testing::Test {
 protected:
  void SetUp() override {
    kyr::afx::testing::EnsureWindowBackend();
    app.SetRegistryKey("UDAK\\KYR");
  }
  void TearDown() override {
    EXPECT_TRUE(driver.Finish().empty());
    EXPECT_EQ(ModalDriver::OpenWindowCount(), 0) << "no window is left open";
  }

  kyr::testing::ScratchConfig config;
  CWinApp app{"KYR file field test"};
  ModalDriver::Scope driver;
};

TEST_F(FileNameFieldBase, AttachedFieldShowsNoneSelectedAndHasNoPath) {
  FileDialogHost host;
  driver.Push([&](ModalContext& box) {
    const CRect before = RectIn(host, host.field);
    EXPECT_TRUE(host.field.GetStyle() & SS_PATHELLIPSIS);
    EXPECT_TRUE(host.field.GetStyle() & SS_NOTIFY);
    host.field.SetFileName("/data/river.2dm");
    host.field.AttachBrowseButton(0, true, "Mesh Files (*.2dm)|*.2dm||", "Browse...");
    EXPECT_EQ(WindowText(host.field), "(none selected)");
    EXPECT_EQ(std::string(host.field.GetFileName().GetString()), "");
    EXPECT_EQ(host.field.GetFileNameString(), "");
    CButton* button = host.field.BrowseButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetDlgCtrlID(), uvo::CStaticFileName::kFirstButtonId);
    EXPECT_EQ(WindowText(*button), "Browse...");
    EXPECT_TRUE(button->GetStyle() & WS_TABSTOP);
    const CRect buttonRect = RectIn(host, *button);
    const CRect after = RectIn(host, host.field);
    EXPECT_EQ(buttonRect.left, before.left);
    EXPECT_GT(after.left, buttonRect.right - 1) << "the field starts right of the button";
    EXPECT_EQ(after.right, before.right);
    // The button is as high as the dialog's OK button.
    EXPECT_EQ(buttonRect.Height(), RectIn(host, *host.GetDlgItem(IDOK)).Height());
    box.PressButton(IDCANCEL);
  });
  host.DoModal();
}

TEST_F(FileNameFieldBase, AttachingAgainReplacesTheButtonWithoutShrinkingTheField) {
  FileDialogHost host;
  driver.Push([&](ModalContext& box) {
    host.field.AttachBrowseButton(0, true, "", "Browse...");
    const CRect first = RectIn(host, host.field);
    const int firstId = host.field.BrowseButton()->GetDlgCtrlID();
    host.field.AttachBrowseButton(0, false, "", "Browse...");
    EXPECT_EQ(RectIn(host, host.field), first);
    EXPECT_EQ(host.GetDlgItem(firstId + 1), nullptr) << "only one button";
    EXPECT_FALSE(host.field.IsOpen());
    box.PressButton(IDCANCEL);
  });
  host.DoModal();
}

TEST_F(FileNameFieldBase, LongPathIsShortenedInTheMiddleAndKeptWhole) {
  FileDialogHost host;
  const std::string path =
      "/projects/estuary/models/2026/calibration/runs/very/long/folder/names/here/final.2dm";
  driver.Push([&](ModalContext& box) {
    host.field.AttachBrowseButton(0, true, "", "Browse...");
    host.field.SetFileName(path);
    const std::string shown = WindowText(host.field);
    EXPECT_NE(shown.find("..."), std::string::npos) << shown;
    EXPECT_LT(shown.size(), path.size());
    EXPECT_EQ(shown.substr(shown.size() - 9), "final.2dm") << "the file name stays";
    EXPECT_EQ(host.field.GetFileNameString(), path);
    const std::string shortPath = "/a/b.2dm";
    host.field.SetFileName(shortPath);
    EXPECT_EQ(WindowText(host.field), shortPath);
    host.field.SetFileName("");
    EXPECT_EQ(WindowText(host.field), "(none selected)");
    host.field.SetFileName(shortPath);
    host.field.ClearFileName();
    EXPECT_EQ(WindowText(host.field), "(none selected)");
    EXPECT_EQ(host.field.GetFileNameString(), "");
    box.PressButton(IDCANCEL);
  });
  host.DoModal();
}

TEST_F(FileNameFieldBase, DialogThatBrowsesItselfGetsNoFileDialog) {
  FileDialogHost host;
  host.browseAnswer = 1;
  driver.Push([&](ModalContext& box) {
    host.field.AttachBrowseButton(0, true, "", "Browse...");
    host.field.SetFileName("/a/b.2dm");
    // No script is queued: a file dialog would be a failure of the driver.
    EXPECT_TRUE(box.PressButton(uvo::CStaticFileName::kFirstButtonId));
    EXPECT_EQ(host.field.GetFileNameString(), "/a/b.2dm");
    box.PressButton(IDCANCEL);
  });
  host.DoModal();
  const std::vector<std::string> expected{"browsing " + std::to_string(IDC_SHEET_FILE)};
  EXPECT_EQ(host.heard, expected);
}

TEST_F(FileNameFieldBase, BrowsingTellsTheDialogOnlyWhenAFileIsChosen) {
  const std::filesystem::path folder = std::filesystem::path(config.Dir()) / "browse";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "river.2dm") << "MESH2D\n";
  const std::string start = (folder / "start.2dm").string();
  const struct {
    bool accept;
    std::string path;
    bool changed;
  } cases[] = {{false, start, false}, {true, (folder / "river.2dm").string(), true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.accept);
    FileDialogHost host;
    std::string kind;
    driver.Push([&](ModalContext& box) {
      host.field.AttachBrowseButton(0, true, "Mesh Files (*.2dm)|*.2dm||", "Browse...");
      host.field.SetFileName(start);
      driver.Push([&](ModalContext& files) {
        kind = files.Kind();
        if (c.accept) {
          files.SetText(kyr::afx::kFileNameBoxId, "river.2dm");
          files.PressButton(IDOK);
        } else {
          files.PressButton(IDCANCEL);
        }
      });
      box.PressButton(uvo::CStaticFileName::kFirstButtonId);
      box.PressButton(IDCANCEL);
    });
    host.DoModal();
    EXPECT_EQ(kind, "filedialog");
    EXPECT_EQ(host.field.GetFileNameString(), c.path);
    std::vector<std::string> expected{"browsing " + std::to_string(IDC_SHEET_FILE)};
    if (c.changed) expected.push_back("changed " + std::to_string(IDC_SHEET_FILE));
    EXPECT_EQ(host.heard, expected);
  }
}

TEST_F(FileNameFieldBase, ButtonFollowsTheFieldsEnabledState) {
  FileDialogHost host;
  driver.Push([&](ModalContext& box) {
    host.field.AttachBrowseButton(0, true, "", "Browse...");
    CButton* button = host.field.BrowseButton();
    ASSERT_NE(button, nullptr);
    host.field.EnableWindow(FALSE);
    EXPECT_FALSE(button->IsWindowEnabled());
    host.field.EnableWindow(TRUE);
    EXPECT_TRUE(button->IsWindowEnabled());
    host.field.ShowWindow(SW_HIDE);
    EXPECT_FALSE(button->GetStyle() & WS_VISIBLE);
    host.field.ShowWindow(SW_SHOW);
    EXPECT_TRUE(button->GetStyle() & WS_VISIBLE);
    box.PressButton(IDCANCEL);
  });
  host.DoModal();
}

TEST_F(FileNameFieldBase, BitmapButtonIsSizedByItsPictureOrLeftOut) {
  const struct {
    UINT bitmap;
    bool made;
  } cases[] = {{IDB_SHEET_BROWSE, true}, {34999, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bitmap);
    FileDialogHost host;
    driver.Push([&](ModalContext& box) {
      const CRect before = RectIn(host, host.field);
      host.field.AttachBrowseButton(2, true, "", c.bitmap);
      EXPECT_EQ(WindowText(host.field), "(none selected)");
      CButton* button = host.field.BrowseButton();
      ASSERT_EQ(button != nullptr, c.made);
      if (c.made) {
        CBitmap picture;
        ASSERT_TRUE(picture.LoadBitmap(c.bitmap));
        BITMAP info{};
        picture.GetBitmap(&info);
        const int b = ::GetSystemMetrics(SM_CXBORDER);
        const CRect rect = RectIn(host, *button);
        EXPECT_EQ(rect.Width(), info.bmWidth + 2 * b + 6);
        EXPECT_EQ(rect.Height(), info.bmHeight + 2 * b + 6);
        EXPECT_EQ(RectIn(host, host.field).left, rect.right + b + 3);
      } else {
        EXPECT_EQ(RectIn(host, host.field), before);
      }
      box.PressButton(IDCANCEL);
    });
    host.DoModal();
  }
}

TEST_F(FileNameFieldBase, ImageListButtonTakesTheProgramsBrowseImage) {
  uvo::mfc::SetCallbacks(nullptr, TRUE);
  gnInstallWindowCallbacks();
  FileDialogHost host;
  driver.Push([&](ModalContext& box) {
    host.field.AttachBrowseButton(3, true, "", static_cast<uvo::mfc::ToolImage*>(nullptr), true);
    EXPECT_TRUE(host.field.IsFolder());
    EXPECT_EQ(WindowText(host.field), "(none selected)");
    CButton* button = host.field.BrowseButton();
    ASSERT_NE(button, nullptr);
    const int b = ::GetSystemMetrics(SM_CXBORDER);
    const int size = uvo::CToolBarInDialog::ImageSizeForScreen();
    const CRect rect = RectIn(host, *button);
    EXPECT_EQ(rect.Width(), size + 2 * b + 6);
    EXPECT_EQ(RectIn(host, host.field).left, rect.right + b + 5);
    // Next after the field in the tab order.
    EXPECT_EQ(host.field.GetNextWindow(GW_HWNDNEXT), static_cast<CWnd*>(button));
    box.PressButton(IDCANCEL);
  });
  host.DoModal();
  uvo::mfc::SetCallbacks(nullptr, TRUE);
}

}  // namespace file_name_field_test
