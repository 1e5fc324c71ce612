#pragma once
// Tree controls ("SysTreeView32"). Items are HTREEITEM handles with a text,
// an item-data word, images and a state (TVIS_*); bits 12-15 of the state are
// the state image index, which shows a check box with TVS_CHECKBOXES (1
// unchecked, 2 checked) or the image of the state image list. Any number of
// items may carry TVIS_SELECTED; the caret (GetSelectedItem) is the one the
// user moves. The parent hears TVN_SELCHANGING/ED, TVN_ITEMEXPANDING/ED,
// TVN_BEGINLABELEDIT/TVN_ENDLABELEDIT (with the new text, null when the edit
// was cancelled; a nonzero answer keeps the text), TVN_BEGINDRAG,
// TVN_DELETEITEM, NM_CLICK, NM_DBLCLK, NM_RCLICK, NM_SETFOCUS/NM_KILLFOCUS.

#include "platform/afx/CEdit.h"
#include "platform/afx/CWnd.h"
#include "platform/afx/CommCtrl.h"

class CImageList;

class CTreeCtrl : public CWnd {
  DECLARE_DYNAMIC(CTreeCtrl)

 public:
  CTreeCtrl() = default;
  ~CTreeCtrl() override;
  using CWnd::Create;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  HTREEITEM InsertItem(LPTVINSERTSTRUCT insert);
  HTREEITEM InsertItem(UINT mask, LPCTSTR text, int image, int selectedImage, UINT state,
                       UINT stateMask, LPARAM param, HTREEITEM parent, HTREEITEM insertAfter);
  HTREEITEM InsertItem(LPCTSTR text, HTREEITEM parent = TVI_ROOT, HTREEITEM insertAfter = TVI_LAST);
  HTREEITEM InsertItem(LPCTSTR text, int image, int selectedImage, HTREEITEM parent = TVI_ROOT,
                       HTREEITEM insertAfter = TVI_LAST);
  BOOL DeleteItem(HTREEITEM item);
  BOOL DeleteAllItems();

  BOOL Expand(HTREEITEM item, UINT code);
  BOOL Select(HTREEITEM item, UINT code);
  BOOL SelectItem(HTREEITEM item) { return Select(item, TVGN_CARET); }
  BOOL SelectDropTarget(HTREEITEM item) { return Select(item, TVGN_DROPHILITE); }
  BOOL SelectSetFirstVisible(HTREEITEM item) { return Select(item, TVGN_FIRSTVISIBLE); }

  HTREEITEM GetNextItem(HTREEITEM item, UINT code) const;
  HTREEITEM GetRootItem() const { return GetNextItem(nullptr, TVGN_ROOT); }
  HTREEITEM GetChildItem(HTREEITEM item) const { return GetNextItem(item, TVGN_CHILD); }
  HTREEITEM GetNextSiblingItem(HTREEITEM item) const { return GetNextItem(item, TVGN_NEXT); }
  HTREEITEM GetPrevSiblingItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PREVIOUS); }
  HTREEITEM GetParentItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PARENT); }
  HTREEITEM GetFirstVisibleItem() const { return GetNextItem(nullptr, TVGN_FIRSTVISIBLE); }
  HTREEITEM GetNextVisibleItem(HTREEITEM item) const { return GetNextItem(item, TVGN_NEXTVISIBLE); }
  HTREEITEM GetPrevVisibleItem(HTREEITEM item) const {
    return GetNextItem(item, TVGN_PREVIOUSVISIBLE);
  }
  HTREEITEM GetLastVisibleItem() const { return GetNextItem(nullptr, TVGN_LASTVISIBLE); }
  HTREEITEM GetSelectedItem() const { return GetNextItem(nullptr, TVGN_CARET); }
  HTREEITEM GetDropHilightItem() const { return GetNextItem(nullptr, TVGN_DROPHILITE); }
  BOOL ItemHasChildren(HTREEITEM item) const;

  BOOL GetItem(TVITEM* item) const;
  BOOL SetItem(TVITEM* item);
  BOOL SetItem(HTREEITEM item, UINT mask, LPCTSTR text, int image, int selectedImage, UINT state,
               UINT stateMask, LPARAM param);
  CString GetItemText(HTREEITEM item) const;
  BOOL SetItemText(HTREEITEM item, LPCTSTR text);
  DWORD_PTR GetItemData(HTREEITEM item) const;
  BOOL SetItemData(HTREEITEM item, DWORD_PTR data);
  BOOL GetItemImage(HTREEITEM item, int& image, int& selectedImage) const;
  BOOL SetItemImage(HTREEITEM item, int image, int selectedImage);
  UINT GetItemState(HTREEITEM item, UINT mask) const;
  BOOL SetItemState(HTREEITEM item, UINT state, UINT mask);
  // The check box of TVS_CHECKBOXES: state image 2 is checked.
  BOOL GetCheck(HTREEITEM item) const;
  BOOL SetCheck(HTREEITEM item, BOOL check = TRUE);

  UINT GetCount() const { return static_cast<UINT>(SendMessage(TVM_GETCOUNT)); }
  UINT GetVisibleCount() const { return static_cast<UINT>(SendMessage(TVM_GETVISIBLECOUNT)); }
  UINT GetIndent() const { return static_cast<UINT>(SendMessage(TVM_GETINDENT)); }
  void SetIndent(UINT indent) { SendMessage(TVM_SETINDENT, indent); }
  SHORT GetItemHeight() const { return static_cast<SHORT>(SendMessage(TVM_GETITEMHEIGHT)); }
  SHORT SetItemHeight(SHORT height) {
    return static_cast<SHORT>(SendMessage(TVM_SETITEMHEIGHT, static_cast<WPARAM>(height)));
  }
  // TVSIL_NORMAL or TVSIL_STATE; answers the list that was set before.
  CImageList* GetImageList(int which) const;
  CImageList* SetImageList(CImageList* list, int which);
  // `textOnly`: the label's rectangle, else the row's; FALSE when the item
  // is inside a collapsed branch.
  BOOL GetItemRect(HTREEITEM item, LPRECT rect, BOOL textOnly) const;

  CEdit* EditLabel(HTREEITEM item);
  BOOL EndEditLabelNow(BOOL cancel);
  CEdit* GetEditControl() const;
  HTREEITEM HitTest(CPoint point, UINT* flags = nullptr) const;
  HTREEITEM HitTest(TVHITTESTINFO* info) const;
  // An image of the item's icon and label for dragging; the caller deletes
  // the list.
  CImageList* CreateDragImage(HTREEITEM item);
  BOOL SortChildren(HTREEITEM item);
  BOOL SortChildrenCB(LPTVSORTCB sort);
  BOOL EnsureVisible(HTREEITEM item);
  BOOL SetInsertMark(HTREEITEM item, BOOL after = TRUE);
  COLORREF SetInsertMarkColor(COLORREF color);
};
