#include "platform/afx/CTreeCtrl.h"

#include "platform/afx/CDialog.h"
#include "platform/afx/ModalDriver.h"
#include "platform/afx/detail/TestSupport.h"
#include "platform/gdi/CImageList.h"
#include "platform/gdi/GdiQt.h"

#include <QApplication>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The test dialogs compiled from tests/data/afx/controls.krc.
#include "platform/afx/TestDialogIds.h"

namespace {

// What the tree told its parent.
struct TreeNote {
  UINT code = 0;
  HTREEITEM oldItem = nullptr;
  HTREEITEM newItem = nullptr;
  UINT action = 0;
  std::optional<std::string> text;  // label edits: the text carried, none when null
};

class TreeParent : public CDialog {
 public:
  TreeParent() : CDialog(IDD_CTL_VIEWS) {}

  CTreeCtrl tree;
  std::vector<TreeNote> notes;
  LRESULT selChangingAnswer = 0;
  LRESULT expandingAnswer = 0;
  LRESULT beginEditAnswer = 0;
  LRESULT endEditAnswer = TRUE;

  std::vector<UINT> Codes() const {
    std::vector<UINT> codes;
    for (const TreeNote& n : notes) codes.push_back(n.code);
    return codes;
  }

 protected:
  BOOL OnInitDialog() override {
    tree.SubclassDlgItem(IDC_CTL_TREE, this);
    return CDialog::OnInitDialog();
  }

  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header->idFrom != IDC_CTL_TREE) return CDialog::OnNotify(wParam, lParam, pResult);
    // The focus comes and goes with the test's clicks; not what is checked.
    if (header->code == NM_SETFOCUS || header->code == NM_KILLFOCUS) return TRUE;
    TreeNote note;
    note.code = header->code;
    if (header->code == TVN_KEYDOWN) note.action = reinterpret_cast<NMTVKEYDOWN*>(lParam)->wVKey;
    switch (header->code) {
      case TVN_SELCHANGING:
      case TVN_SELCHANGED:
      case TVN_ITEMEXPANDING:
      case TVN_ITEMEXPANDED:
      case TVN_BEGINDRAG:
      case TVN_DELETEITEM: {
        auto* tv = reinterpret_cast<NMTREEVIEW*>(lParam);
        note.oldItem = tv->itemOld.hItem;
        note.newItem = tv->itemNew.hItem;
        note.action = tv->action;
        break;
      }
      case TVN_BEGINLABELEDIT:
      case TVN_ENDLABELEDIT: {
        auto* info = reinterpret_cast<NMTVDISPINFO*>(lParam);
        note.newItem = info->item.hItem;
        if (info->item.pszText) note.text = info->item.pszText;
        break;
      }
      default:
        break;
    }
    notes.push_back(note);
    *pResult = header->code == TVN_SELCHANGING      ? selChangingAnswer
               : header->code == TVN_ITEMEXPANDING  ? expandingAnswer
               : header->code == TVN_BEGINLABELEDIT ? beginEditAnswer
               : header->code == TVN_ENDLABELEDIT   ? endEditAnswer
                                                    : 0;
    return TRUE;
  }
};

class TreeControl : public ::testing::Test {
 protected:
  void SetUp() override {
    kyr::afx::detail::EnsureBackend();
    ASSERT_TRUE(parent.Create(IDD_CTL_VIEWS));
    parent.ShowWindow(SW_SHOW);
    ASSERT_NE(parent.tree.m_hWnd, nullptr);
    EXPECT_EQ(parent.tree.GetClassName(), CString("SysTreeView32"));
  }
  void TearDown() override {
    parent.DestroyWindow();
    kyr::afx::testing::PumpAll();
    EXPECT_EQ(kyr::afx::ModalDriver::OpenWindowCount(), 0);
  }

  QTreeWidget* Widget() const {
    return qobject_cast<QTreeWidget*>(kyr::afx::detail::WidgetOf(parent.tree.m_hWnd));
  }

  // A point inside the part of the item that `part` names, in client
  // coordinates of the tree.
  CPoint PointOn(HTREEITEM item, UINT part) const {
    CRect label;
    EXPECT_TRUE(parent.tree.GetItemRect(item, label, TRUE));
    const int y = (label.top + label.bottom) / 2;
    for (int x = 0; x < label.right + 10; ++x) {
      UINT flags = 0;
      if (parent.tree.HitTest(CPoint(x, y), &flags) == item && (flags & part)) return CPoint(x, y);
    }
    ADD_FAILURE() << "no point on part " << part;
    return CPoint(0, 0);
  }

  void Click(CPoint client, Qt::MouseButton button = Qt::LeftButton, bool twice = false) {
    QTreeWidget* w = Widget();
    const QPoint at = w->viewport()->mapFrom(w, QPoint(client.x, client.y));
    if (twice) {
      QTest::mouseDClick(w->viewport(), button, Qt::NoModifier, at);
    } else {
      QTest::mouseClick(w->viewport(), button, Qt::NoModifier, at);
    }
    kyr::afx::testing::PumpAll();
  }

  std::vector<CString> Children(HTREEITEM parentItem) const {
    std::vector<CString> texts;
    for (HTREEITEM i = parent.tree.GetChildItem(parentItem); i;
         i = parent.tree.GetNextSiblingItem(i)) {
      texts.push_back(parent.tree.GetItemText(i));
    }
    return texts;
  }

  TreeParent parent;
};

TEST_F(TreeControl, InsertPositionsFollowTheInsertAfterHandle) {
  CTreeCtrl& tree = parent.tree;
  HTREEITEM root = tree.InsertItem("root");
  HTREEITEM b = tree.InsertItem("b", root);
  tree.InsertItem("d", root);
  tree.InsertItem("a", root, TVI_FIRST);
  tree.InsertItem("c", root, b);
  tree.InsertItem("C2", root, TVI_SORT);  // sorted without regard to case, after equals
  tree.InsertItem("e", root, TVI_LAST);
  const std::vector<CString> expected{"a", "b", "c", "C2", "d", "e"};
  EXPECT_EQ(Children(root), expected);
  EXPECT_EQ(tree.GetCount(), 7u);
  EXPECT_EQ(tree.GetParentItem(b), root);
  EXPECT_EQ(tree.GetRootItem(), root);
  EXPECT_TRUE(tree.ItemHasChildren(root));
  EXPECT_FALSE(tree.ItemHasChildren(b));
}

TEST_F(TreeControl, SortChildrenByTextAndByCallback) {
  CTreeCtrl& tree = parent.tree;
  HTREEITEM root = tree.InsertItem("root");
  const char* names[] = {"delta", "Alpha", "charlie", "bravo"};
  for (int i = 0; i < 4; ++i) {
    HTREEITEM item = tree.InsertItem(names[i], root);
    tree.SetItemData(item, static_cast<DWORD_PTR>(10 * (i + 1)));
  }
  HTREEITEM deep = tree.InsertItem("z", tree.GetChildItem(root));
  tree.Expand(root, TVE_EXPAND);
  tree.Expand(tree.GetChildItem(root), TVE_EXPAND);
  EXPECT_TRUE(tree.SortChildren(root));
  const std::vector<CString> byText{"Alpha", "bravo", "charlie", "delta"};
  EXPECT_EQ(Children(root), byText);
  // Sorting keeps the branches and their expansion.
  HTREEITEM delta = tree.GetNextItem(deep, TVGN_PARENT);
  EXPECT_EQ(tree.GetItemText(delta), CString("delta"));
  EXPECT_TRUE(tree.GetItemState(delta, TVIS_EXPANDED) & TVIS_EXPANDED);
  EXPECT_EQ(tree.GetNextVisibleItem(delta), deep);

  TVSORTCB sort{};
  sort.hParent = root;
  sort.lParam = -1;  // descending by item data
  sort.lpfnCompare = [](LPARAM a, LPARAM b, LPARAM direction) {
    return static_cast<int>((a - b) * direction);
  };
  EXPECT_TRUE(tree.SortChildrenCB(&sort));
  const std::vector<CString> byData{"bravo", "charlie", "Alpha", "delta"};
  EXPECT_EQ(Children(root), byData);
}

TEST_F(TreeControl, GetNextItemWalksTheTreeByEachCode) {
  CTreeCtrl& tree = parent.tree;
  HTREEITEM a = tree.InsertItem("a");
  HTREEITEM a1 = tree.InsertItem("a1", a);
  HTREEITEM a2 = tree.InsertItem("a2", a);
  HTREEITEM b = tree.InsertItem("b");
  struct Case {
    const char* name;
    HTREEITEM from;
    UINT code;
    HTREEITEM expected;
  };
  // Collapsed: the children of a are not visible.
  const Case collapsed[] = {
      {"root", nullptr, TVGN_ROOT, a},
      {"next", a, TVGN_NEXT, b},
      {"previous", b, TVGN_PREVIOUS, a},
      {"parent", a2, TVGN_PARENT, a},
      {"child", a, TVGN_CHILD, a1},
      {"no child", b, TVGN_CHILD, nullptr},
      {"last sibling", a2, TVGN_NEXT, nullptr},
      {"next visible", a, TVGN_NEXTVISIBLE, b},
      {"last visible", nullptr, TVGN_LASTVISIBLE, b},
      {"caret", nullptr, TVGN_CARET, nullptr},
  };
  for (const Case& c : collapsed) {
    EXPECT_EQ(tree.GetNextItem(c.from, c.code), c.expected) << c.name;
  }
  tree.Expand(a, TVE_EXPAND);
  const Case expanded[] = {
      {"next visible", a, TVGN_NEXTVISIBLE, a1},
      {"next visible child", a2, TVGN_NEXTVISIBLE, b},
      {"previous visible", b, TVGN_PREVIOUSVISIBLE, a2},
      {"first visible", nullptr, TVGN_FIRSTVISIBLE, a},
  };
  for (const Case& c : expanded) {
    EXPECT_EQ(tree.GetNextItem(c.from, c.code), c.expected) << c.name;
  }
}

TEST_F(TreeControl, SelectingNotifiesAndTheParentMayRefuse) {
  CTreeCtrl& tree = parent.tree;
  HTREEITEM a = tree.InsertItem("a");
  HTREEITEM b = tree.InsertItem("b");
  EXPECT_TRUE(tree.SelectItem(a));
  EXPECT_EQ(tree.GetSelectedItem(), a);
  parent.notes.clear();
  EXPECT_TRUE(tree.SelectItem(b));
  ASSERT_EQ(parent.Codes(), (std::vector<UINT>{TVN_SELCHANGING, TVN_SELCHANGED}));
  EXPECT_EQ(parent.notes[1].oldItem, a);
  EXPECT_EQ(parent.notes[1].newItem, b);
  EXPECT_EQ(parent.notes[1].action, TVC_UNKNOWN);
  EXPECT_FALSE(tree.GetItemState(a, TVIS_SELECTED)) << "the old caret is no longer selected";
  EXPECT_TRUE(tree.GetItemState(b, TVIS_SELECTED));

  parent.selChangingAnswer = TRUE;
  parent.notes.clear();
  EXPECT_FALSE(tree.SelectItem(a));
  EXPECT_EQ(tree.GetSelectedItem(), b);
  EXPECT_EQ(parent.Codes(), (std::vector<UINT>{TVN_SELCHANGING}));

  // A click on a label selects it by mouse.
  parent.selChangingAnswer = 0;
  parent.notes.clear();
  Click(PointOn(a, TVHT_ONITEMLABEL));
  EXPECT_EQ(tree.GetSelectedItem(), a);
  ASSERT_GE(parent.notes.size(), 3u);
  EXPECT_EQ(parent.notes[1].code, TVN_SELCHANGED);
  EXPECT_EQ(parent.notes[1].action, TVC_BYMOUSE);
  EXPECT_EQ(parent.notes.back().code, NM_CLICK);
}

TEST_F(TreeControl, SeveralItemsCarryTheSelectedStateBesideTheCaret) {
  CTreeCtrl& tree = parent.tree;
  HTREEITEM a = tree.InsertItem("a");
  HTREEITEM b = tree.InsertItem("b");
  HTREEITEM c = tree.InsertItem("c");
  tree.SelectItem(a);
  EXPECT_TRUE(tree.SetItemState(b, TVIS_SELECTED, TVIS_SELECTED));
  EXPECT_TRUE(tree.SetItemState(c, TVIS_SELECTED, TVIS_SELECTED));
  int selected = 0;
  for (HTREEITEM i = tree.GetRootItem(); i; i = tree.GetNextVisibleItem(i)) {
    if (tree.GetItemState(i, TVIS_SELECTED)) ++selected;
  }
  EXPECT_EQ(selected, 3);
  EXPECT_EQ(tree.GetSelectedItem(), a) << "the caret stays where it was";
  // Moving the caret deselects only the old caret.
  tree.SelectItem(c);
  EXPECT_FALSE(tree.GetItemState(a, TVIS_SELECTED));
  EXPECT_TRUE(tree.GetItemState(b, TVIS_SELECTED));
  tree.SetItemState(b, 0, TVIS_SELECTED);
  EXPECT_FALSE(tree.GetItemState(b, TVIS_SELECTED));
  EXPECT_EQ(tree.GetItemState(b, TVIS_SELECTED | TVIS_BOLD), 0u);
}

TEST_F(TreeControl, ExpandNotifiesUntilExpandedOnceAndTheParentMayRefuse) {
  CTreeCtrl& tree = parent.tree;
  HTREEITEM a = tree.InsertItem("a");
  tree.InsertItem("a1", a);
  parent.expandingAnswer = TRUE;
  EXPECT_FALSE(tree.Expand(a, TVE_EXPAND));
  EXPECT_FALSE(tree.GetItemState(a, TVIS_EXPANDED));
  parent.expandingAnswer = 0;
  parent.notes.clear();
  EXPECT_TRUE(tree.Expand(a, TVE_EXPAND));
  EXPECT_EQ(parent.Codes(), (std::vector<UINT>{TVN_ITEMEXPANDING, TVN_ITEMEXPANDED}));
  EXPECT_EQ(parent.notes[0].action, TVE_EXPAND);
  EXPECT_TRUE(tree.GetItemState(a, TVIS_EXPANDED | TVIS_EXPANDEDONCE) ==
              (TVIS_EXPANDED | TVIS_EXPANDEDONCE));
  parent.notes.clear();
  EXPECT_TRUE(tree.Expand(a, TVE_COLLAPSE));
  EXPECT_TRUE(parent.notes.empty()) << "expanded once: the program's calls are silent";
  // The user's click on the button always notifies.
  Click(PointOn(a, TVHT_ONITEMBUTTON));
  EXPECT_EQ(parent.Codes(), (std::vector<UINT>{TVN_ITEMEXPANDING, TVN_ITEMEXPANDED, NM_CLICK}));
  EXPECT_TRUE(tree.GetItemState(a, TVIS_EXPANDED));
}

TEST_F(TreeControl, CollapsingMovesTheCaretOutOfTheBranch) {
  CTreeCtrl& tree = parent.tree;
  HTREEITEM a = tree.InsertItem("a");
  HTREEITEM a1 = tree.InsertItem("a1", a);
  tree.SelectItem(a1);
  EXPECT_TRUE(tree.GetItemState(a, TVIS_EXPANDED)) << "selecting brings the item out";
  tree.Expand(a, TVE_COLLAPSE);
  EXPECT_EQ(tree.GetSelectedItem(), a);
}

struct LabelEditCase {
  friend void PrintTo(const LabelEditCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  WPARAM key;             // VK_RETURN or VK_ESCAPE ends the edit
  LRESULT answer;         // the parent's answer to TVN_ENDLABELEDIT
  bool textCarried;       // the notification carries the new text
  const char* finalText;  // the item's text afterwards
};

class TreeLabelEdit : public TreeControl, public ::testing::WithParamInterface<LabelEditCase> {};

TEST_P(TreeLabelEdit, EndsWithTheNotificationAndTheNewText) {
  const LabelEditCase& c = GetParam();
  CTreeCtrl& tree = parent.tree;
  HTREEITEM item = tree.InsertItem("old name");
  tree.SetItemData(item, 77);
  parent.endEditAnswer = c.answer;
  CEdit* edit = tree.EditLabel(item);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(tree.GetEditControl()->m_hWnd, edit->m_hWnd);
  CString shown;
  edit->GetWindowText(shown);
  EXPECT_EQ(shown, CString("old name")) << "the editor starts with the label";
  HWND editWindow = edit->m_hWnd;
  ::SetWindowText(editWindow, "new name");
  ::SendMessage(editWindow, WM_KEYDOWN, c.key, 0);
  EXPECT_FALSE(::IsWindow(editWindow)) << "the editor is gone";
  EXPECT_EQ(tree.GetEditControl(), nullptr);
  const std::vector<UINT> codes = parent.Codes();
  // The item becomes the caret, then editing begins and ends.
  EXPECT_EQ(codes, (std::vector<UINT>{TVN_SELCHANGING, TVN_SELCHANGED, TVN_BEGINLABELEDIT,
                                      TVN_ENDLABELEDIT}));
  ASSERT_FALSE(parent.notes.empty());
  const TreeNote& end = parent.notes.back();
  EXPECT_EQ(end.code, TVN_ENDLABELEDIT);
  EXPECT_EQ(end.newItem, item);
  EXPECT_EQ(end.text.has_value(), c.textCarried);
  if (c.textCarried) {
    EXPECT_EQ(*end.text, "new name");
  }
  EXPECT_EQ(tree.GetItemText(item), CString(c.finalText));
  EXPECT_EQ(tree.GetItemData(item), 77u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TreeLabelEdit,
    ::testing::Values(LabelEditCase{"EnterAccepted", VK_RETURN, TRUE, true, "new name"},
                      LabelEditCase{"EnterRefused", VK_RETURN, FALSE, true, "old name"},
                      LabelEditCase{"EscapeCancels", VK_ESCAPE, TRUE, false, "old name"}),
    [](const ::testing::TestParamInfo<LabelEditCase>& info) { return info.param.name; });

TEST_F(TreeControl, ARefusedBeginLabelEditMakesNoEditor) {
  HTREEITEM item = parent.tree.InsertItem("fixed");
  parent.beginEditAnswer = TRUE;
  EXPECT_EQ(parent.tree.EditLabel(item), nullptr);
  EXPECT_EQ(parent.tree.GetEditControl(), nullptr);
  EXPECT_EQ(parent.Codes(),
            (std::vector<UINT>{TVN_SELCHANGING, TVN_SELCHANGED, TVN_BEGINLABELEDIT}));
}

TEST_F(TreeControl, EndEditLabelNowKeepsOrDropsTheText) {
  CTreeCtrl& tree = parent.tree;
  HTREEITEM item = tree.InsertItem("before");
  for (const bool cancel : {true, false}) {
    CEdit* edit = tree.EditLabel(item);
    ASSERT_NE(edit, nullptr);
    edit->SetWindowText(cancel ? "dropped" : "kept");
    EXPECT_TRUE(tree.EndEditLabelNow(cancel));
    EXPECT_EQ(tree.GetItemText(item), CString(cancel ? "before" : "kept"));
  }
  EXPECT_FALSE(tree.EndEditLabelNow(FALSE)) << "no edit to end";
}

TEST_F(TreeControl, CheckBoxesAreStateImagesThatAClickToggles) {
  CTreeCtrl& tree = parent.tree;
  tree.ModifyStyle(0, TVS_CHECKBOXES);
  HTREEITEM a = tree.InsertItem("a");
  HTREEITEM b = tree.InsertItem("b");
  EXPECT_EQ(tree.GetItemState(a, TVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(1))
      << "new items show an unchecked box";
  EXPECT_FALSE(tree.GetCheck(a));
  EXPECT_TRUE(tree.SetCheck(b));
  EXPECT_TRUE(tree.GetCheck(b));
  EXPECT_EQ(tree.GetItemState(b, TVIS_STATEIMAGEMASK) >> 12, 2u);
  // A press exactly on the box toggles it and does not select the item.
  const CPoint box = PointOn(a, TVHT_ONITEMSTATEICON);
  UINT flags = 0;
  EXPECT_EQ(tree.HitTest(box, &flags), a);
  EXPECT_EQ(flags, TVHT_ONITEMSTATEICON);
  parent.notes.clear();
  Click(box);
  EXPECT_TRUE(tree.GetCheck(a));
  EXPECT_EQ(tree.GetSelectedItem(), nullptr);
  EXPECT_EQ(parent.Codes(), (std::vector<UINT>{NM_CLICK}));
  // The state index may be any image of a state image list; 0 shows none.
  tree.SetItemState(a, INDEXTOSTATEIMAGEMASK(0), TVIS_STATEIMAGEMASK);
  EXPECT_EQ(tree.GetItemState(a, TVIS_STATEIMAGEMASK), 0u);
  EXPECT_FALSE(tree.GetCheck(a)) << "no box is not a checked box";
  UINT labelFlags = 0;
  tree.HitTest(PointOn(a, TVHT_ONITEMLABEL), &labelFlags);
  EXPECT_EQ(labelFlags, TVHT_ONITEMLABEL);
}

TEST_F(TreeControl, AStateImageListDrawsTheImageOfTheStateIndex) {
  CTreeCtrl& tree = parent.tree;
  // Four 15-pixel images side by side: red, green, blue, yellow.
  const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
  QImage strip(60, 15, QImage::Format_RGB32);
  for (int i = 0; i < 4; ++i) {
    for (int y = 0; y < 15; ++y) {
      for (int x = 0; x < 15; ++x) strip.setPixel(15 * i + x, y, colours[i].rgb());
    }
  }
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.Attach(kyr::gdi::BitmapFromImage(strip)));
  CImageList states;
  ASSERT_TRUE(states.Create(15, 15, ILC_COLOR32, 4, 0));
  ASSERT_EQ(states.Add(&bitmap, static_cast<CBitmap*>(nullptr)), 0);
  ASSERT_EQ(states.GetImageCount(), 4);
  EXPECT_EQ(tree.SetImageList(&states, TVSIL_STATE), nullptr);
  ASSERT_NE(tree.GetImageList(TVSIL_STATE), nullptr);
  EXPECT_EQ(tree.GetImageList(TVSIL_STATE)->GetSafeHandle(), states.GetSafeHandle());
  HTREEITEM a = tree.InsertItem(TVIF_TEXT | TVIF_STATE, "a", 0, 0, INDEXTOSTATEIMAGEMASK(2),
                                TVIS_STATEIMAGEMASK, 0, TVI_ROOT, TVI_LAST);
  HTREEITEM b = tree.InsertItem("b");
  const CPoint box = PointOn(a, TVHT_ONITEMSTATEICON);
  CRect label;
  tree.GetItemRect(a, label, TRUE);
  EXPECT_GE(label.left - box.x, 1) << "the state image comes before the label";
  QTreeWidget* w = Widget();
  auto shown = [&](CPoint at) {
    const QImage shot = w->viewport()->grab().toImage();
    return QColor(shot.pixel(w->viewport()->mapFrom(w, QPoint(at.x, at.y))));
  };
  EXPECT_EQ(shown(box), colours[2]) << "state index 2 shows image 2";
  tree.SetItemState(a, INDEXTOSTATEIMAGEMASK(3), TVIS_STATEIMAGEMASK);
  EXPECT_EQ(shown(box), colours[3]);
  // An item with state index 0 shows no image and its label moves left.
  CRect plain;
  tree.GetItemRect(b, plain, TRUE);
  EXPECT_EQ(label.left - plain.left, 15);
  tree.SetImageList(nullptr, TVSIL_STATE);
}

TEST_F(TreeControl, HitTestNamesThePartsOfARow) {
  CTreeCtrl& tree = parent.tree;
  HTREEITEM a = tree.InsertItem("alpha");
  tree.InsertItem("child", a);
  CRect row;
  ASSERT_TRUE(tree.GetItemRect(a, row, FALSE));
  CRect label;
  ASSERT_TRUE(tree.GetItemRect(a, label, TRUE));
  EXPECT_GT(label.left, row.left) << "the label starts after the button";
  const int y = (label.top + label.bottom) / 2;
  struct Case {
    const char* name;
    CPoint at;
    HTREEITEM item;
    UINT flags;
  };
  const Case cases[] = {
      {"label", CPoint(label.left + 3, y), a, TVHT_ONITEMLABEL},
      {"right of the label", CPoint(label.right + 5, y), a, TVHT_ONITEMRIGHT},
      {"button", CPoint(label.left - 8, y), a, TVHT_ONITEMBUTTON},
      {"below the items", CPoint(label.left, row.bottom + 40), nullptr, TVHT_NOWHERE},
      {"above the window", CPoint(5, -5), nullptr, TVHT_ABOVE},
  };
  for (const Case& c : cases) {
    UINT flags = 0;
    EXPECT_EQ(tree.HitTest(c.at, &flags), c.item) << c.name;
    EXPECT_EQ(flags, c.flags) << c.name;
  }
  HTREEITEM child = tree.GetChildItem(a);
  CRect hidden;
  EXPECT_FALSE(tree.GetItemRect(child, hidden, TRUE)) << "inside a collapsed branch";
}

TEST_F(TreeControl, MouseClicksAndDragReachTheParent) {
  CTreeCtrl& tree = parent.tree;
  HTREEITEM a = tree.InsertItem("alpha");
  HTREEITEM b = tree.InsertItem("beta");
  tree.InsertItem("b1", b);
  Click(PointOn(a, TVHT_ONITEMLABEL), Qt::RightButton);
  EXPECT_EQ(parent.Codes(), (std::vector<UINT>{NM_RCLICK}));
  parent.notes.clear();
  Click(PointOn(b, TVHT_ONITEMLABEL), Qt::LeftButton, true);
  std::vector<UINT> codes = parent.Codes();
  EXPECT_NE(std::find(codes.begin(), codes.end(), NM_DBLCLK), codes.end());
  EXPECT_TRUE(tree.GetItemState(b, TVIS_EXPANDED)) << "a double click expands";

  // Pressing on a label and moving past the drag distance begins a drag.
  parent.notes.clear();
  QTreeWidget* w = Widget();
  const CPoint start = PointOn(a, TVHT_ONITEMLABEL);
  const QPoint from = w->viewport()->mapFrom(w, QPoint(start.x, start.y));
  QTest::mousePress(w->viewport(), Qt::LeftButton, Qt::NoModifier, from);
  QMouseEvent move(QEvent::MouseMove, from + QPoint(0, 30), Qt::LeftButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(w->viewport(), &move);
  kyr::afx::testing::PumpAll();
  codes = parent.Codes();
  ASSERT_NE(std::find(codes.begin(), codes.end(), TVN_BEGINDRAG), codes.end());
  const auto drag = std::find_if(parent.notes.begin(), parent.notes.end(),
                                 [](const TreeNote& n) { return n.code == TVN_BEGINDRAG; });
  EXPECT_EQ(drag->newItem, a);
  QTest::mouseRelease(w->viewport(), Qt::LeftButton, Qt::NoModifier, from + QPoint(0, 30));
  kyr::afx::testing::PumpAll();

  std::unique_ptr<CImageList> image(tree.CreateDragImage(a));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->GetImageCount(), 1);
  CRect label;
  tree.GetItemRect(a, label, TRUE);
  EXPECT_EQ(image->ImageSize().cy, label.Height());
}

TEST_F(TreeControl, ArrowKeysMoveTheCaretAfterTvnKeyDown) {
  CTreeCtrl& tree = parent.tree;
  HTREEITEM a = tree.InsertItem("a");
  HTREEITEM a1 = tree.InsertItem("a1", a);
  HTREEITEM b = tree.InsertItem("b");
  tree.SelectItem(a);
  tree.SetFocus();
  struct Step {
    WPARAM key;
    HTREEITEM caret;
    bool expanded;  // state of `a` afterwards
  };
  const Step steps[] = {
      {VK_DOWN, b, false},                        // a is collapsed: its child is skipped
      {VK_UP, a, false},    {VK_RIGHT, a, true},  // expands first
      {VK_RIGHT, a1, true},                       // then goes to the first child
      {VK_LEFT, a, true},                         // a child goes to its parent
      {VK_LEFT, a, false},                        // an expanded item collapses
  };
  for (const Step& step : steps) {
    parent.notes.clear();
    MSG msg{};
    msg.hwnd = tree.m_hWnd;
    msg.message = WM_KEYDOWN;
    msg.wParam = step.key;
    ::TranslateMessage(&msg);
    ::DispatchMessage(&msg);
    kyr::afx::testing::PumpAll();
    ASSERT_FALSE(parent.notes.empty()) << step.key;
    EXPECT_EQ(parent.notes.front().code, TVN_KEYDOWN) << step.key;
    EXPECT_EQ(parent.notes.front().action, step.key) << "the key's virtual key";
    EXPECT_EQ(tree.GetSelectedItem(), step.caret) << step.key;
    EXPECT_EQ((tree.GetItemState(a, TVIS_EXPANDED) & TVIS_EXPANDED) != 0, step.expanded)
        << step.key;
  }
}

TEST_F(TreeControl, DeletingNotifiesForEveryItemAndMovesTheCaret) {
  CTreeCtrl& tree = parent.tree;
  HTREEITEM a = tree.InsertItem("a");
  HTREEITEM a1 = tree.InsertItem("a1", a);
  HTREEITEM b = tree.InsertItem("b");
  tree.SelectItem(a1);
  parent.notes.clear();
  EXPECT_TRUE(tree.DeleteItem(a));
  std::vector<HTREEITEM> deleted;
  for (const TreeNote& n : parent.notes) {
    if (n.code == TVN_DELETEITEM) deleted.push_back(n.oldItem);
  }
  EXPECT_EQ(deleted, (std::vector<HTREEITEM>{a1, a})) << "children first";
  EXPECT_EQ(tree.GetSelectedItem(), b);
  EXPECT_EQ(tree.GetCount(), 1u);
  EXPECT_EQ(tree.GetItemText(a), CString()) << "a deleted handle answers nothing";
  EXPECT_TRUE(tree.DeleteAllItems());
  EXPECT_EQ(tree.GetCount(), 0u);
  EXPECT_EQ(tree.GetRootItem(), nullptr);
}

TEST_F(TreeControl, InsertMarkAndDropHighlight) {
  CTreeCtrl& tree = parent.tree;
  HTREEITEM a = tree.InsertItem("a");
  HTREEITEM b = tree.InsertItem("b");
  EXPECT_TRUE(tree.SetInsertMark(a, TRUE));
  EXPECT_TRUE(tree.SelectDropTarget(b));
  EXPECT_EQ(tree.GetDropHilightItem(), b);
  EXPECT_TRUE(tree.GetItemState(b, TVIS_DROPHILITED));
  EXPECT_TRUE(tree.SelectDropTarget(nullptr));
  EXPECT_FALSE(tree.GetItemState(b, TVIS_DROPHILITED));
  // The insert mark is drawn under `a`: a dark line below its label.
  tree.SetInsertMarkColor(RGB(255, 0, 0));
  QTreeWidget* w = Widget();
  const QImage shot = w->viewport()->grab().toImage();
  CRect label;
  tree.GetItemRect(a, label, TRUE);
  const QPoint inViewport = w->viewport()->mapFrom(w, QPoint(label.left + 10, label.bottom - 1));
  EXPECT_EQ(QColor(shot.pixel(inViewport)), QColor(255, 0, 0));
}

}  // namespace
