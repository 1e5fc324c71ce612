#pragma once
// The single-column list of names used in many dialogs (coverages,
// materials, datasets, series), optionally with check boxes and in-place
// renaming. It turns a list view of a dialog template into a report view
// without a header whose one column fills the control. In single-selection
// mode a click beside the items does not lose the selection (with check
// boxes the item selected before gets it back); any click takes the focus;
// owners learn of item changes and right clicks through two signals. It can
// switch to a smaller, light font.

#include <boost/signals2/signal.hpp>

#include "platform/afx/CListCtrl.h"
#include "platform/gdi/CGdiObject.h"

namespace uvo {

// List-view values the class library leaves out.
inline constexpr UINT kLvnHotTrack = LVN_FIRST - 21;
inline constexpr DWORD kLvsExTwoClickActivate = 0x00000080;
inline constexpr DWORD kLvsExLabelTip = 0x00004000;

class CListCtrlUDAK : public CListCtrl {
 public:
  CListCtrlUDAK() = default;
  ~CListCtrlUDAK() override;

  // Fired on every item change.
  boost::signals2::signal<void()> changed;
  // Fired on a right click the control accepts: the mouse flags and the
  // point in client coordinates.
  boost::signals2::signal<void(unsigned, CPoint)> rightClicked;

  BOOL PreTranslateMessage(MSG* pMsg) override;

  void SetCheckboxes(bool on);
  void ShowCheckBoxes(bool on) { SetCheckboxes(on); }
  void SetEditLabels(bool on);
  // The first selected item, -1 when none.
  int GetFirstSelected() const;
  // Selects `item` (not focused); when several items may be selected and
  // `clearOthers` is set, first deselects and unfocuses every other one.
  void SelectOnly(int item, bool clearOthers = true);
  // A 12-pixel light font (on) or the font the control had before (off).
  void SetSmallFont(bool on);
  bool SmallFontOn() const { return m_smallFont; }

  int HotItem() const { return m_hotItem; }
  int KeptItem() const { return m_keptItem; }

 protected:
  void PreSubclassWindow() override;
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  bool SingleSelection() const;
  bool CheckBoxMode() const;
  // What hot tracking reports for a point: the item under it, -1 none.
  void TrackHotItem(LPARAM point);
  LRESULT OnLeftButtonDown(WPARAM wParam, LPARAM lParam);
  bool OnItemChanged(const NMLISTVIEW& change);
  void ApplySmallFont(bool on);

  int m_hotItem = -1;
  int m_keptItem = -1;
  bool m_smallFont = false;
  HFONT m_savedFont = nullptr;
  CFont m_small;
};

}  // namespace uvo
