#include "platform/afx/CRecentFileList.h"

#include "platform/afx/CCmdUI.h"
#include "platform/afx/CFrameWnd.h"
#include "platform/afx/CMenu.h"
#include "platform/afx/CWinApp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> RecentNames(const CRecentFileList& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.GetSize(); ++i) out.emplace_back(static_cast<const char*>(list[i]));
  return out;
}

TEST(RecentFileList, AddMovesToTheTopAndTrims) {
  struct Case {
    std::vector<const char*> added;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {{"a.grd"}, {"a.grd", "", ""}},
      {{"a.grd", "b.grd", "c.grd", "d.grd"}, {"d.grd", "c.grd", "b.grd"}},
      {{"a.grd", "b.grd", "A.GRD"}, {"A.GRD", "b.grd", ""}},  // letter case aside: the same file
      {{"a.grd", "b.grd", "c.grd", "b.grd"}, {"b.grd", "c.grd", "a.grd"}},
      {{"a.grd", "", nullptr}, {"a.grd", "", ""}},
  };
  for (const Case& c : cases) {
    CRecentFileList list(0, "Recent", "File%d", 3);
    for (const char* path : c.added) list.Add(path);
    EXPECT_EQ(RecentNames(list), c.expected);
  }
  CRecentFileList list(0, "Recent", "File%d", 3);
  for (const char* path : {"a", "b", "c"}) list.Add(path);
  list.Remove(0);
  EXPECT_EQ(RecentNames(list), (std::vector<std::string>{"b", "a", ""}));
  list.Remove(7);
  EXPECT_EQ(RecentNames(list), (std::vector<std::string>{"b", "a", ""}));
}

TEST(RecentFileList, SavedAndLoadedThroughTheProfile) {
  CWinApp app("RecentFilesTest");
  {
    CRecentFileList list(0, "Recent", "File%d", 4);
    list.Add("C:\\models\\one.grd");
    list.Add("C:\\models\\two.grd");
    list.WriteList();
  }
  EXPECT_EQ(std::string(app.GetProfileString("Recent", "File1")), "C:\\models\\two.grd");
  EXPECT_EQ(std::string(app.GetProfileString("Recent", "File2")), "C:\\models\\one.grd");
  CRecentFileList loaded(0, "Recent", "File%d", 4);
  loaded.ReadList();
  EXPECT_EQ(RecentNames(loaded),
            (std::vector<std::string>{"C:\\models\\two.grd", "C:\\models\\one.grd", "", ""}));
  // An emptied entry leaves the profile.
  loaded.Remove(0);
  loaded.WriteList();
  EXPECT_EQ(std::string(app.GetProfileString("Recent", "File2", "gone")), "gone");
  CRecentFileList again(0, "Recent", "File%d", 4);
  again.ReadList();
  EXPECT_EQ(RecentNames(again), (std::vector<std::string>{"C:\\models\\one.grd", "", "", ""}));
}

TEST(RecentFileList, DisplayNamesAreShortened) {
  struct Case {
    const char* path;
    int length;
    const char* current;
    const char* expected;
  };
  const Case cases[] = {
      {"C:\\a\\b.grd", 30, nullptr, "C:\\a\\b.grd"},
      {"C:\\models\\estuary\\runs\\grid.grd", 24, nullptr, "C:\\...\\runs\\grid.grd"},
      {"C:\\models\\estuary\\runs\\grid.grd", 15, nullptr, "C:\\...\\grid.grd"},
      {"C:\\models\\estuary\\runs\\grid.grd", 14, nullptr, "grid.grd"},
      {"C:\\models\\estuary\\runs\\averyverylongname.grd", 10, nullptr, "averyverylongname.grd"},
      {"C:\\work\\grid.grd", 30, "C:\\WORK", "grid.grd"},
      {"/home/kyr/models/tide/fort.14", 20, nullptr, "/.../tide/fort.14"},
  };
  for (const Case& c : cases) {
    CRecentFileList list(0, "Recent", "File%d", 2, c.length);
    list.Add(c.path);
    CString name;
    ASSERT_TRUE(list.GetDisplayName(
        name, 0, c.current, c.current ? static_cast<int>(std::string(c.current).size()) : 0));
    EXPECT_EQ(std::string(name), c.expected) << c.path;
  }
  CRecentFileList empty(0, "Recent", "File%d", 2);
  CString name;
  EXPECT_FALSE(empty.GetDisplayName(name, 0, nullptr, 0));
}

// A frame-like target that lets the list fill the File menu.
class RecentTarget : public CWnd {
 public:
  CRecentFileList* list = nullptr;

 protected:
  void OnUpdateRecent(CCmdUI* ui) { list->UpdateMenu(ui); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(RecentTarget, CWnd)
  ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, OnUpdateRecent)
END_MESSAGE_MAP()

std::vector<std::string> RecentMenuTexts(CMenu& menu) {
  std::vector<std::string> out;
  for (UINT i = 0; i < menu.GetMenuItemCount(); ++i) {
    CString text;
    menu.GetMenuString(i, text, MF_BYPOSITION);
    out.emplace_back(static_cast<const char*>(text));
  }
  return out;
}

TEST(RecentFileList, FillsTheFileMenuInPlaceOfItsPlaceholder) {
  CRecentFileList list(0, "Recent", "File%d", 4);
  RecentTarget target;
  target.list = &list;
  CMenu file;
  ASSERT_TRUE(file.CreatePopupMenu());
  file.AppendMenu(MF_STRING, 100, "&Open");
  file.AppendMenu(MF_STRING, ID_FILE_MRU_FILE1, "Recent File");
  file.AppendMenu(MF_SEPARATOR);
  file.AppendMenu(MF_STRING, 101, "E&xit");

  AfxUpdateMenuCommandUI(&target, file.m_hMenu, FALSE);
  EXPECT_EQ(RecentMenuTexts(file), (std::vector<std::string>{"&Open", "Recent File", "", "E&xit"}));
  EXPECT_TRUE(file.GetMenuState(ID_FILE_MRU_FILE1, MF_BYCOMMAND) & MF_GRAYED) << "empty list";

  list.Add("C:\\one.grd");
  list.Add("C:\\R&D\\two.grd");
  AfxUpdateMenuCommandUI(&target, file.m_hMenu, FALSE);
  const std::vector<std::string> filled{"&Open", "&1 C:\\R&&D\\two.grd", "&2 C:\\one.grd", "",
                                        "E&xit"};
  EXPECT_EQ(RecentMenuTexts(file), filled);
  EXPECT_EQ(file.GetMenuItemID(1), ID_FILE_MRU_FILE1);
  EXPECT_EQ(file.GetMenuItemID(2), ID_FILE_MRU_FILE1 + 1);
  EXPECT_FALSE(file.GetMenuState(1, MF_BYPOSITION) & MF_GRAYED);
  AfxUpdateMenuCommandUI(&target, file.m_hMenu, FALSE);
  EXPECT_EQ(RecentMenuTexts(file), filled) << "a second pass changes nothing";

  list.Remove(0);
  list.Remove(0);
  AfxUpdateMenuCommandUI(&target, file.m_hMenu, FALSE);
  EXPECT_EQ(RecentMenuTexts(file), (std::vector<std::string>{"&Open", "Recent File", "", "E&xit"}))
      << "the placeholder comes back with its own text";
}

}  // namespace
