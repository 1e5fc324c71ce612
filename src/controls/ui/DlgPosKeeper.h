#pragma once
// Where a native dialog or property sheet reopens. The keeper writes the
// window's place to the profile section "DlgPos" when the dialog closes and
// reads it back when it opens, relative to the centre of the parent window,
// so that a dialog keeps its place next to the main window when that moves.
// The entries are "xPos", "yPos", "xSize" and "ySize" followed by the key:
// the index in decimal when it is 1 or more, else the name.

#include <string>

class CWnd;

namespace uvo {

class DlgPosKeeper {
 public:
  // 0 keeps nothing, 1 the position, 2 the position and the size.
  enum Mode : int { kKeepNothing = 0, kKeepPosition = 1, kKeepPositionAndSize = 2 };

  DlgPosKeeper() = default;
  DlgPosKeeper(CWnd* window, std::string name, int index, int mode)
      : window(window), name(std::move(name)), index(index), mode(mode) {}
  virtual ~DlgPosKeeper() = default;

  void MakeKeys(std::string& xKey, std::string& yKey, std::string& widthKey,
                std::string& heightKey) const;
  // Places the window from the profile (centred on its parent when nothing
  // is stored, or (0, 0) is) and keeps it on the work area of the nearest
  // monitor; true.
  bool Restore();
  // Writes the window's current place (and size in mode 2).
  void Save();

  // False when the keeper has no key, no window or mode 0.
  bool IsActive() const;

  CWnd* window = nullptr;  // not owned
  std::string name;
  int index = -1;
  int mode = kKeepPositionAndSize;
};

// The dialog base's keeper: the dialog's id is the index.
class MfcDialog : public DlgPosKeeper {
 public:
  MfcDialog() : DlgPosKeeper(nullptr, std::string(), -1, kKeepPositionAndSize) {}
  bool RestorePosition() { return Restore(); }
  void SavePosition() { Save(); }
  int GetDialogId() const { return index; }
};

}  // namespace uvo
