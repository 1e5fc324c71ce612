#pragma once
// Where dialogs reappear. A dialog's position is stored relative to the
// centre of a reference window (the main window for toolkit dialogs, the
// parent for native ones), with its size, in the profile section "DlgPos";
// it is restored on every show and saved once, when the dialog object goes.
// Rectangles here are screen pixels, left/top with a width and a height.

#include <optional>
#include <string>
#include <vector>

namespace uvo {

inline constexpr const char* kDialogPositionSection = "DlgPos";

struct DialogRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// A screen and the part of it that windows may use (without task bars).
struct DialogMonitor {
  DialogRect monitor;
  DialogRect workArea;
};

struct DialogPoint {
  int x = 0;
  int y = 0;
};

// The four profile keys of one dialog.
struct DialogPositionKeys {
  std::string xPos;
  std::string yPos;
  std::string xSize;
  std::string ySize;
};

// Toolkit dialogs: "xPos", "yPos", "xSize", "ySize", each followed directly by
// the dialog's object name (no name: the bare words, shared by all such dialogs).
DialogPositionKeys DialogPositionKeysFor(const std::string& objectName);
// Native dialogs: the words followed by the dialog's number in decimal when
// it is above 0, else by its template name.
DialogPositionKeys NativeDialogPositionKeys(const std::string& templateName, int number);

// The centre of a window rectangle given by its edges:
// ((left + right) / 2, (top + bottom) / 2), each half truncated toward zero.
DialogPoint DialogReferenceCentre(int left, int top, int right, int bottom);

// Integer values of the profile section; the native application's profile,
// or a stand-in.
class DialogPositionProfile {
 public:
  virtual ~DialogPositionProfile() = default;
  virtual int GetInt(const std::string& section, const std::string& key, int defaultValue) = 0;
  virtual void WriteInt(const std::string& section, const std::string& key, int value) = 0;
};

// The client rectangle that puts the dialog where it was stored: nothing
// when the stored position is 0 and 0 (or missing). Otherwise the frame
// goes to the stored position plus `centre`, with the stored size (the
// current frame size when a size is missing or not above 0), kept on the
// work area of its monitor; the client rectangle keeps its offsets from the
// frame and grows or shrinks with it.
std::optional<DialogRect> RestoredDialogGeometry(DialogPositionProfile& profile,
                                                 const DialogPositionKeys& keys,
                                                 const DialogRect& frame, const DialogRect& client,
                                                 DialogPoint centre,
                                                 const std::vector<DialogMonitor>& monitors);

// Writes, in this order, the frame's left and top minus `centre`, its width
// and its height.
void SaveDialogPosition(DialogPositionProfile& profile, const DialogPositionKeys& keys,
                        const DialogRect& frame, DialogPoint centre);

}  // namespace uvo

// Moves the rectangle onto the work area of the monitor it overlaps most
// (the nearest when it overlaps none): left by what sticks out on the right,
// then right by what sticks out on the left, then likewise up and down. The
// size is kept, so a rectangle larger than the work area ends at the work
// area's left and top edges. No monitor: nothing moves.
void KeepOnNearestWorkArea(int& left, int& top, int width, int height,
                           const std::vector<uvo::DialogMonitor>& monitors);
