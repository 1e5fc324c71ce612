#pragma once
// Callback interfaces through which the shared libraries reach what only the
// application owns: the redraw control around message boxes, and the views,
// devices and main graphics window of the drawing layer. Each interface has
// one process-wide slot; the application fills it while its main frame is
// created, and library code that finds a slot empty goes without.

#include "core/graphics/RefreshPauser.h"  // held by the message scope
#include "platform/win/WinDef.h"          // HDC

#include "core/base/SignalsFwd.h"  // the Connect operations return a connection

#include <array>
#include <functional>
#include <memory>

namespace uvo::general {

// Held by the message services while a message is on screen.
class MessageBeginEnd {
 public:
  virtual ~MessageBeginEnd();
};

class Callbacks {
 public:
  virtual ~Callbacks();
  // A scope that lasts while a message is shown.
  virtual std::shared_ptr<MessageBeginEnd> MessageBegin() = 0;

  // With reset: empties the slot. Otherwise installs `callbacks` when the
  // slot is empty (an installed instance stays). Answers the instance now in
  // the slot, possibly empty.
  static std::shared_ptr<Callbacks> Instance(std::shared_ptr<Callbacks> callbacks = nullptr,
                                             bool reset = false);
};

}  // namespace uvo::general

namespace uvo::general2 {

// Holds redraws of the main graphics window back while it lives.
class MessageBeginEnd : public general::MessageBeginEnd {
 public:
  MessageBeginEnd();  // pauses at once
  ~MessageBeginEnd() override;

 private:
  EGraphicsWindowRefreshPauser m_pauser;
};

// The application's general callbacks.
class Callbacks : public general::Callbacks {
 public:
  ~Callbacks() override;
  std::shared_ptr<general::MessageBeginEnd> MessageBegin() override;
};

}  // namespace uvo::general2

namespace uvo::opengl {

class Device;
class View;

// What the drawing layer needs of the application; implemented by the
// application's graphics callbacks.
class Callbacks {
 public:
  virtual ~Callbacks();

  // alpha from 0 to 1; disabled, blending is off and the alpha byte is 255.
  virtual void SetTransparency(bool enabled, double alpha) = 0;
  // The point (x, y, z) the current view subtracts from world coordinates.
  virtual std::array<double, 3> ViewOffset() = 0;
  virtual boost::signals2::connection ConnectViewChanged(const std::function<void()>& slot) = 0;
  virtual Device* MainWindowDevice() = 0;
  virtual boost::signals2::connection ConnectMainWindow(const std::function<void()>& slot) = 0;
  virtual View* CurrentView() = 0;
  virtual HDC DeviceContext(Device* device) = 0;

  // The slot, used as general::Callbacks::Instance; it is the drawing
  // layer's member of the core's services (core/Services.h).
  static std::shared_ptr<Callbacks> Instance(std::shared_ptr<Callbacks> callbacks = nullptr,
                                             bool reset = false);
};

}  // namespace uvo::opengl

// Installs a uvo::general2::Callbacks unless an instance is installed already.
void gnInstallMessageCallbacks();
