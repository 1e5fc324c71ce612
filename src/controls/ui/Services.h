#pragma once
// What the native control and dialog base needs of higher subsystems: the
// main frame's status line and the drawing layer's flush. The program
// installs the implementations at start-up (kyr::InstallService); until then
// each member answers its neutral default.

#include <string>

#include "core/base/Services.h"

namespace uvo::controls {

// The status line of the main frame (WM_SETMESSAGESTRING). Neutral: there is
// no main frame, nothing is shown and the answer is false.
class StatusMessageSink {
 public:
  virtual ~StatusMessageSink() = default;
  // Shows `text` in the status line; false when there is no main frame.
  virtual bool SendStatusMessage(const std::string& text) = 0;
};

// Ends an open immediate-mode primitive and finishes drawing into the front
// buffer, so that a report shown next is not drawn over. Neutral: nothing.
class GraphicsFlush {
 public:
  virtual ~GraphicsFlush() = default;
  virtual void FlushDrawing() = 0;
};

StatusMessageSink& NeutralStatusMessageSink();
GraphicsFlush& NeutralGraphicsFlush();

// Sends WM_SETMESSAGESTRING (wParam 0, lParam the text) to the main frame
// window published with wgSetMainFrameHandle; false while none is published.
// The main frame installs it once it exists.
StatusMessageSink& MainFrameStatusMessages();

struct Services {
  StatusMessageSink* statusMessages = &NeutralStatusMessageSink();
  GraphicsFlush* graphicsFlush = &NeutralGraphicsFlush();
};

}  // namespace uvo::controls

// The status-line text through the installed sink; false when no main
// frame took it.
bool guSendStatusMessage(const std::string& text);
