#pragma once
// Cells of the grid control: the abstract cell (CGridCellBase), the plain
// text cell (CGridCell) and the default cells that hold the grid's default
// attributes and sizes. Cells are made through their run-time class, so a
// grid can hold cells of any class derived from CGridCellBase.

#include "platform/afx/CObject.h"
#include "platform/afx/CString.h"
#include "platform/gdi/WinGdi.h"
#include "platform/win/CRect.h"
#include "platform/win/WinUser.h"

#include <string>

class CDC;
class CWnd;

namespace uvo {

class CGridCtrl;

// Cell states (bits of the state word).
constexpr UINT GVIS_FOCUSED = 0x0001;
constexpr UINT GVIS_SELECTED = 0x0002;
constexpr UINT GVIS_DROPHILITED = 0x0004;
constexpr UINT GVIS_READONLY = 0x0008;
constexpr UINT GVIS_FIXED = 0x0010;
constexpr UINT GVIS_FIXEDROW = 0x0020;
constexpr UINT GVIS_FIXEDCOL = 0x0040;
constexpr UINT GVIS_MODIFIED = 0x0080;
constexpr UINT GVIS_DISABLED = 0x0100;  // drawn grey, never edited
constexpr UINT GVIS_OWNBKCLR = 0x0200;  // keeps its own background when locked

// Fields of GV_ITEM that SetItem / GetItem use.
constexpr UINT GVIF_TEXT = 0x0001;
constexpr UINT GVIF_IMAGE = 0x0002;
constexpr UINT GVIF_PARAM = 0x0004;
constexpr UINT GVIF_STATE = 0x0008;
constexpr UINT GVIF_BKCLR = 0x0100;
constexpr UINT GVIF_FGCLR = 0x0200;
constexpr UINT GVIF_FORMAT = 0x0400;
constexpr UINT GVIF_FONT = 0x0800;
constexpr UINT GVIF_MARGIN = 0x1000;
constexpr UINT GVIF_ALL = GVIF_TEXT | GVIF_IMAGE | GVIF_PARAM | GVIF_STATE | GVIF_BKCLR |
                          GVIF_FGCLR | GVIF_FORMAT | GVIF_FONT | GVIF_MARGIN;

// Notifications to the grid's owner (WM_NOTIFY codes).
constexpr UINT GVN_SELCHANGING = static_cast<UINT>(-100);
constexpr UINT GVN_SELCHANGED = static_cast<UINT>(-101);
constexpr UINT GVN_DELETEITEM = static_cast<UINT>(-103);
constexpr UINT GVN_BEGINLABELEDIT = static_cast<UINT>(-105);
constexpr UINT GVN_ENDLABELEDIT = static_cast<UINT>(-106);
constexpr UINT GVN_COLUMNCLICK = static_cast<UINT>(-108);
constexpr UINT GVN_BEGINDRAG = static_cast<UINT>(-109);
constexpr UINT GVN_GETDISPINFO = static_cast<UINT>(-150);
constexpr UINT GVN_SETDISPINFO = static_cast<UINT>(-151);

// The "no colour of its own" value of a cell's colours: the default cell's
// colour applies.
constexpr COLORREF CLR_DEFAULT = 0xFF000000;

// Control id of the in-place editors that a cell opens.
constexpr UINT IDC_INPLACE_CONTROL = 8;

// One cell's attributes, as SetItem / GetItem and the display-information
// requests of the virtual mode carry them.
struct GV_ITEM {
  int row = 0;
  int col = 0;
  UINT mask = 0;
  UINT nState = 0;
  DWORD nFormat = 0;
  int iImage = -1;
  COLORREF crBkClr = CLR_DEFAULT;
  COLORREF crFgClr = CLR_DEFAULT;
  LPARAM lParam = 0;
  LOGFONT lfFont{};
  UINT nMargin = 0;
  std::string strText;
};

// lParam of GVN_GETDISPINFO / GVN_SETDISPINFO and of the end-of-edit notice
// that an in-place editor sends to the grid (item.lParam: the key that ended
// the edit).
struct GV_DISPINFO {
  NMHDR hdr{};
  GV_ITEM item;
};

// lParam of the grid's cell notifications to its owner.
struct NM_GRIDVIEW {
  NMHDR hdr{};
  int iRow = -1;
  int iColumn = -1;
};

class CGridCellBase : public CObject {
  DECLARE_DYNAMIC(CGridCellBase)

 public:
  CGridCellBase() = default;
  ~CGridCellBase() override = default;

  // Attributes
  virtual void SetText(std::string text) = 0;
  virtual void SetImage(int image) = 0;
  virtual void SetData(LPARAM data) = 0;
  virtual void SetState(DWORD state) { m_nState = state; }
  virtual void SetFormat(DWORD format) = 0;
  virtual void SetTextClr(COLORREF colour) = 0;
  virtual void SetBackClr(COLORREF colour) = 0;
  virtual void SetFont(const LOGFONT* font) = 0;
  virtual void SetMargin(UINT margin) = 0;
  virtual void SetGrid(CGridCtrl* grid) = 0;
  virtual void SetCoords(int /*row*/, int /*col*/) {}
  // The kit's value: the data word. Typed cells store and answer their value.
  virtual void AssignValue(LPARAM value) { SetData(value); }
  virtual LPARAM QueryValue(BOOL /*wantDefault*/) const { return GetData(); }

  virtual std::string GetText() const = 0;
  virtual CString GetTextCString() const { return CString(GetText()); }
  virtual std::string GetTextCopy() const { return GetText(); }
  virtual int GetImage() const = 0;
  virtual LPARAM GetData() const = 0;
  virtual DWORD GetState() const { return m_nState; }
  virtual DWORD GetFormat() const = 0;
  virtual COLORREF GetTextClr() const = 0;
  virtual COLORREF GetBackClr() const = 0;
  // The font to draw with: the cell's own, else the default cell's.
  virtual const LOGFONT* GetFont() const = 0;
  virtual UINT GetMargin() const = 0;
  virtual CGridCtrl* GetGrid() const = 0;
  virtual CWnd* GetEditWnd() const = 0;
  // The grid's default cell for this cell's kind of position.
  virtual const CGridCellBase* GetDefaultCell() const;

  void SetDisabled(BOOL disabled);
  void SetReadOnly(BOOL readOnly);
  virtual BOOL IsEditing() const = 0;
  BOOL IsFocused() const { return (GetState() & GVIS_FOCUSED) != 0; }
  BOOL IsSelected() const { return (GetState() & GVIS_SELECTED) != 0; }
  BOOL IsReadOnly() const { return (GetState() & GVIS_READONLY) != 0; }
  BOOL IsDisabled() const { return (GetState() & GVIS_DISABLED) != 0; }
  BOOL IsFixed() const { return (GetState() & GVIS_FIXED) != 0; }
  BOOL IsFixedRow() const { return (GetState() & GVIS_FIXEDROW) != 0; }
  BOOL IsFixedCol() const { return (GetState() & GVIS_FIXEDCOL) != 0; }
  BOOL IsModified() const { return (GetState() & GVIS_MODIFIED) != 0; }

  // Copies every display attribute (text, state, format, colours, font,
  // margin, image, data) of another cell.
  virtual void CopyFrom(const CGridCellBase& other);

  // Drawing and size
  virtual BOOL Draw(CDC* dc, int row, int col, CRect rect, BOOL eraseBkgnd = TRUE);
  virtual BOOL GetTextRect(LPRECT rect);
  virtual CSize GetCellExtent(CDC* dc);
  // Whether read-only and disabled cells get the button-face background.
  virtual BOOL LockedBackground() const { return TRUE; }

  // Editing: Edit opens an in-place editor over `rect` (false when the cell
  // cannot be edited); the editor's end reaches the grid, which calls OnEndEdit.
  virtual BOOL Edit(int row, int col, CRect rect, CPoint point, UINT id, UINT key) = 0;
  virtual void EndEdit() = 0;
  virtual void OnEndEdit() = 0;

  // Mouse hooks, point relative to the cell's top-left corner; TRUE when
  // the cell took the click (the grid then leaves its selection alone).
  virtual BOOL OnClickDown(int /*x*/, int /*y*/, int /*row*/, int /*col*/) { return FALSE; }
  virtual BOOL OnDblClick(int /*x*/, int /*y*/, int /*row*/, int /*col*/) { return FALSE; }

 protected:
  DWORD m_nState = 0;
};

// The plain text cell; edited through an in-place edit field.
class CGridCell : public CGridCellBase {
  DECLARE_DYNCREATE(CGridCell)

 public:
  CGridCell() = default;
  ~CGridCell() override;

  void SetText(std::string text) override { m_strText = std::move(text); }
  void SetImage(int image) override { m_nImage = image; }
  void SetData(LPARAM data) override { m_lParam = data; }
  void SetFormat(DWORD format) override { m_nFormat = format; }
  void SetTextClr(COLORREF colour) override { m_crFgClr = colour; }
  void SetBackClr(COLORREF colour) override { m_crBkClr = colour; }
  void SetFont(const LOGFONT* font) override;
  void SetMargin(UINT margin) override { m_nMargin = margin; }
  void SetGrid(CGridCtrl* grid) override { m_pGrid = grid; }

  std::string GetText() const override { return m_strText; }
  int GetImage() const override { return m_nImage; }
  LPARAM GetData() const override { return m_lParam; }
  DWORD GetFormat() const override;
  COLORREF GetTextClr() const override { return m_crFgClr; }
  COLORREF GetBackClr() const override { return m_crBkClr; }
  const LOGFONT* GetFont() const override;
  UINT GetMargin() const override;
  CGridCtrl* GetGrid() const override { return m_pGrid; }
  CWnd* GetEditWnd() const override { return m_pEditWnd; }
  BOOL IsEditing() const override { return m_bEditing; }

  BOOL Edit(int row, int col, CRect rect, CPoint point, UINT id, UINT key) override;
  void EndEdit() override;
  void OnEndEdit() override;

 protected:
  std::string m_strText;
  LPARAM m_lParam = 0;
  int m_nImage = -1;
  DWORD m_nFormat = 0;
  bool m_bFormatSet = false;
  COLORREF m_crFgClr = CLR_DEFAULT;
  COLORREF m_crBkClr = CLR_DEFAULT;
  LOGFONT* m_plfFont = nullptr;
  UINT m_nMargin = 0;
  bool m_bMarginSet = false;
  CGridCtrl* m_pGrid = nullptr;
  bool m_bEditing = false;
  CWnd* m_pEditWnd = nullptr;
};

// A default cell: the attributes that cells without their own take, and the
// default width and height of the rows and columns it stands for.
class CGridDefaultCell : public CGridCell {
  DECLARE_DYNAMIC(CGridDefaultCell)

 public:
  CGridDefaultCell();
  ~CGridDefaultCell() override = default;

  int GetWidth() const { return m_Size.cx; }
  int GetHeight() const { return m_Size.cy; }
  void SetWidth(int width) { m_Size.cx = width; }
  void SetHeight(int height) { m_Size.cy = height; }
  DWORD GetFormat() const override { return m_nFormat; }
  const LOGFONT* GetFont() const override { return &m_lfFont; }
  void SetFont(const LOGFONT* font) override;
  UINT GetMargin() const override { return m_nMargin; }
  const CGridCellBase* GetDefaultCell() const override { return nullptr; }

 private:
  CSize m_Size{80, 20};
  LOGFONT m_lfFont{};
};

}  // namespace uvo
