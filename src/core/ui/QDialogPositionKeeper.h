#pragma once
// Position memory of a toolkit dialog: the dialog base restores the stored
// position in its show handler (before the toolkit's own) and saves it when
// the dialog object is destroyed. Positions are relative to the centre of
// the main window of the native application and live in its profile; without
// a native application or main window nothing is restored or saved.

#include <memory>
#include <string>
#include <vector>

#include "core/shell/DialogPositions.h"  // monitors are returned by value

class QWidget;

namespace uvo {

class QDialogPositionKeeper {
 public:
  explicit QDialogPositionKeeper(QWidget* dialog);
  ~QDialogPositionKeeper();
  QDialogPositionKeeper(const QDialogPositionKeeper&) = delete;
  QDialogPositionKeeper& operator=(const QDialogPositionKeeper&) = delete;

  // "xPos", "yPos", "xSize" and "ySize", each followed by the dialog's object name.
  void PositionKeys(std::string& xPos, std::string& yPos, std::string& xSize,
                    std::string& ySize) const;
  // Puts the dialog where it was stored, if anywhere; answers 1.
  int RestorePosition();
  // Stores the dialog's frame as it is now.
  void SavePosition();

 private:
  struct Private;
  std::unique_ptr<Private> d;
};

// The screens and their work areas as the system reports them.
std::vector<DialogMonitor> SystemDialogMonitors();

}  // namespace uvo

// KeepOnNearestWorkArea over the system's screens.
void KeepOnNearestWorkArea(int& left, int& top, int width, int height);
