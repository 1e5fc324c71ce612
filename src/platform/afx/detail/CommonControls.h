#pragma once
// The common controls (tree view, list view, tab control, header) on the
// toolkit side: their widgets, window procedures and class registration.
// Internal to platform/afx.

#include "platform/afx/CommCtrl.h"
#include "platform/afx/detail/Backend.h"

#include <string>

class CImageList;
class QAbstractItemView;

namespace kyr::afx::detail {

// Image lists of the controls as objects of the drawing layer (kept apart
// from the control classes' files, which need no drawing headers).
CImageList* ImageListFromHandle(LRESULT handle);
LPARAM ImageListHandle(CImageList* list);
// Takes ownership of the image list handle `handle` in a new object.
CImageList* AdoptImageList(LRESULT handle);

// Registers "SysTreeView32", "SysListView32", "SysTabControl32" and
// "SysHeader32" once (the backend must be installed).
void RegisterCommonControlClasses();

// The widget of a common control class, or null when `className` (lower
// case) is not one.
QWidget* CreateCommonControlWidget(NativeWindow& native, const std::string& className,
                                   const CREATESTRUCT& cs, QWidget* parent);

LRESULT TreeViewProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ListViewProc(HWND, UINT, WPARAM, LPARAM);
LRESULT TabControlProc(HWND, UINT, WPARAM, LPARAM);
LRESULT HeaderProc(HWND, UINT, WPARAM, LPARAM);

QWidget* CreateTreeViewWidget(NativeWindow& native, const CREATESTRUCT& cs, QWidget* parent);
QWidget* CreateListViewWidget(NativeWindow& native, const CREATESTRUCT& cs, QWidget* parent);
QWidget* CreateTabControlWidget(NativeWindow& native, const CREATESTRUCT& cs, QWidget* parent);
QWidget* CreateHeaderWidget(NativeWindow& native, const CREATESTRUCT& cs, QWidget* parent);

// In-place label editing shared by the tree and the list: an "Edit" child
// of `control` over `rect` showing `text`. `finish` is called once with the
// new text, or with null when the edit was cancelled; the edit window is
// gone by then. Returns the edit window.
using LabelEditFinish = void (*)(HWND control, const char* text);
HWND BeginLabelEdit(HWND control, const RECT& rect, const std::string& text,
                    LabelEditFinish finish);
// Ends the label edit of `control`, if any, keeping or dropping the text.
void EndLabelEdit(HWND control, bool cancel);
HWND LabelEditOf(HWND control);

// What the item views (tree, list) answer alike: their dialog code, focus
// notifications to the parent with a repaint of the selection colours, and an
// open label edit cancelled on destruction; anything else goes to
// DefWindowProc.
LRESULT ItemViewDefWindowProc(HWND hwnd, QAbstractItemView* view, UINT message, WPARAM wParam,
                              LPARAM lParam);

// Copies `text` into a caller's buffer of `size` characters (terminated).
void CopyTextOut(const std::string& text, char* buffer, int size);

}  // namespace kyr::afx::detail
