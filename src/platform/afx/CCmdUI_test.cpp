#include "platform/afx/CCmdUI.h"
#include "platform/afx/CMenu.h"
#include "platform/afx/CWnd.h"
#include "platform/afx/detail/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// Commands and their enable/check handlers, as a frame holds them.
class Target : public CWnd {
 public:
  std::map<UINT, int> calls;
  bool subMenuSeen = false;
  CMenu* removeFrom = nullptr;

 protected:
  void OnDisable(CCmdUI* ui) {
    ++calls[ui->m_nID];
    ui->Enable(FALSE);
  }
  void OnCheck(CCmdUI* ui) {
    ++calls[ui->m_nID];
    ui->SetCheck(1);
  }
  void OnFirstOfSubmenu(CCmdUI* ui) {
    ++calls[ui->m_nID];
    if (ui->m_pSubMenu) subMenuSeen = true;
    ui->Enable(FALSE);
    ui->SetText("Renamed");
  }
  void OnRemoveSelf(CCmdUI* ui) {
    ++calls[ui->m_nID];
    ui->m_pMenu->RemoveMenu(ui->m_nIndex, MF_BYPOSITION);
  }
  void OnRelabel(CCmdUI* ui) {
    ++calls[ui->m_nID];
    ui->SetText("&Relabelled");
  }
  void OnCommand105() {}
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Target, CWnd)
  ON_UPDATE_COMMAND_UI(101, OnDisable)
  ON_UPDATE_COMMAND_UI(102, OnCheck)
  ON_UPDATE_COMMAND_UI(201, OnFirstOfSubmenu)
  ON_UPDATE_COMMAND_UI(104, OnRemoveSelf)
  ON_UPDATE_COMMAND_UI(107, OnRelabel)
  ON_COMMAND(105, OnCommand105)
END_MESSAGE_MAP()

std::string ItemText(HMENU menu, UINT position) {
  char text[64];
  GetMenuString(menu, position, text, sizeof text, MF_BYPOSITION);
  return text;
}

class MenuUpdate : public ::testing::Test {
 protected:
  void SetUp() override {
    popup = CreatePopupMenu();
    sub = CreatePopupMenu();
    AppendMenu(sub, MF_STRING, 201, "Deep one");
    AppendMenu(sub, MF_STRING, 101, "Deep two");
    AppendMenu(popup, MF_STRING, 101, "Disable me");                        // 0
    AppendMenu(popup, MF_STRING, 102, "Check me");                          // 1
    AppendMenu(popup, MF_STRING | MF_GRAYED, 103, "Grayed");                // 2
    AppendMenu(popup, MF_SEPARATOR, 0, nullptr);                            // 3
    AppendMenu(popup, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "&More");  // 4
    AppendMenu(popup, MF_STRING, 104, "Remove me");                         // 5
    AppendMenu(popup, MF_STRING, 107, "Label");  // 6 (5 after the removal)
    AppendMenu(popup, MF_STRING, 105, "Command only");
    AppendMenu(popup, MF_STRING, 106, "Nothing");
  }
  void TearDown() override { DestroyMenu(popup); }
  Target target;
  HMENU popup{};
  HMENU sub{};
};

TEST_F(MenuUpdate, HandlersDecideItemsWithoutOneStaySeparatorsAreSkipped) {
  AfxUpdateMenuCommandUI(&target, popup, FALSE);
  EXPECT_EQ(GetMenuState(popup, 0, MF_BYPOSITION) & MF_GRAYED, MF_GRAYED);
  EXPECT_EQ(GetMenuState(popup, 1, MF_BYPOSITION) & MF_CHECKED, MF_CHECKED);
  EXPECT_EQ(GetMenuState(popup, 2, MF_BYPOSITION) & MF_GRAYED, MF_GRAYED)
      << "no handler: unchanged";
  // The submenu entry was updated with the id of its first item, with the
  // submenu set, so the handler could not change the entry itself.
  EXPECT_TRUE(target.subMenuSeen);
  EXPECT_EQ(target.calls[201], 2) << "once for the entry, once for the item";
  EXPECT_EQ(GetMenuState(popup, 4, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED), 0u);
  EXPECT_EQ(ItemText(popup, 4), "&More");
  EXPECT_EQ(GetMenuState(sub, 0, MF_BYPOSITION) & MF_GRAYED, MF_GRAYED);
  EXPECT_EQ(ItemText(sub, 0), "Renamed");
  EXPECT_EQ(GetMenuState(sub, 1, MF_BYPOSITION) & MF_GRAYED, MF_GRAYED)
      << "submenus are passed too";
  // The item that removed itself is gone and the one after it was updated.
  EXPECT_EQ(target.calls[104], 1);
  EXPECT_EQ(GetMenuItemID(popup, 5), 107u);
  EXPECT_EQ(target.calls[107], 1);
  EXPECT_EQ(ItemText(popup, 5), "&Relabelled");
  EXPECT_EQ(GetMenuState(popup, 7, MF_BYPOSITION) & MF_GRAYED, 0u) << "no handler: unchanged";
}

TEST_F(MenuUpdate, WithAutoDisablingAnItemNeedsACommandHandler) {
  AfxUpdateMenuCommandUI(&target, popup, TRUE);
  EXPECT_EQ(GetMenuState(popup, 105, MF_BYCOMMAND) & MF_GRAYED, 0u);
  EXPECT_EQ(GetMenuState(popup, 106, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
  EXPECT_EQ(GetMenuState(popup, 102, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED)
      << "an update handler that sets no state leaves the command-handler rule";
}

// Chooses the item with the given text in the popup that opens next.
void ChooseWhenShown(const QString& text) {
  QTimer::singleShot(0, [text] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    for (QAction* action : menu->actions()) {
      if (action->text() == text) {
        // As the user would: the item highlighted, then Enter.
        menu->setActiveAction(action);
        QTest::keyClick(menu, Qt::Key_Return);
        return;
      }
    }
    menu->close();
  });
}

class Owner : public CWnd {
 public:
  std::vector<UINT> commands;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    commands.push_back(LOWORD(wParam));
    return CWnd::OnCommand(wParam, lParam);
  }
};

TEST(PopupMenu, TrackingAnswersTheChosenCommandOrPostsIt) {
  kyr::afx::detail::EnsureBackend();
  Owner owner;
  ASSERT_TRUE(owner.CreateEx(0, nullptr, "Owner", WS_OVERLAPPED, 0, 0, 200, 100, nullptr, nullptr));
  owner.ShowWindow(SW_SHOW);
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  menu.AppendMenu(MF_STRING, 11, "&Open\tCtrl+O");
  menu.AppendMenu(MF_STRING | MF_GRAYED, 12, "Grayed");
  ChooseWhenShown(QStringLiteral("&Open\tCtrl+O"));
  EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD | TPM_NONOTIFY, 10, 10, &owner), 11);
  ChooseWhenShown(QStringLiteral("&Open\tCtrl+O"));
  EXPECT_TRUE(menu.TrackPopupMenu(TPM_RIGHTBUTTON, 10, 10, &owner));
  EXPECT_TRUE(owner.commands.empty());
  kyr::afx::testing::PumpAll();
  EXPECT_EQ(owner.commands, (std::vector<UINT>{11}));
  owner.DestroyWindow();
}

}  // namespace
