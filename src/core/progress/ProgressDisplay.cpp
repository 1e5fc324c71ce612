#include "core/progress/ProgressDisplay.h"

#include "core/progress/ProgressDisplayState.h"

#include "core/graphics/Redraw.h"
#include "core/messages/StatusText.h"
#include "core/text/NumberText.h"
#include "platform/win/WinUser.h"

#include <cmath>
#include <limits>

namespace {

// Progress-bar control messages.
constexpr UINT kSetRange = WM_USER + 1;  // PBM_SETRANGE, lParam low..high
constexpr UINT kSetPos = WM_USER + 2;    // PBM_SETPOS, wParam position

struct DisplayState {
  HWND window = nullptr;
  int depth = 0;  // begin events not yet matched by end events
  bool wasVisible = false;
  unsigned lastPercent = 0;
};

DisplayState& DisplayStateOf() {
  static DisplayState state;
  return state;
}

// The whole percent, fraction dropped. Values outside what an unsigned
// holds (negative, NaN, huge) are clamped instead of being undefined.
unsigned PercentOf(double fraction) {
  const double percent = fraction * 100.0;
  if (!(percent > 0.0)) return 0;
  if (percent >= static_cast<double>(std::numeric_limits<unsigned>::max())) {
    return std::numeric_limits<unsigned>::max();
  }
  return static_cast<unsigned>(percent);
}

}  // namespace

void gnSetProgressWindow(HWND window) { DisplayStateOf().window = window; }

HWND gnProgressWindow() { return DisplayStateOf().window; }

bool gnReportProgress(double fraction, const std::string& text, int event, bool pump,
                      bool appendPercent) {
  DisplayState& state = DisplayStateOf();
  const unsigned percent = PercentOf(fraction);
  if (!state.window) return false;

  std::string shown = text;
  if (appendPercent) {
    shown += " (" + stNumberText(static_cast<double>(percent), 0, 0, 0) + "%)";
  }

  switch (event) {
    case progressBegin: {
      if (pump) guPumpMessagesHoldingRedraws();
      ::SendMessage(state.window, kSetRange, 0, MAKELPARAM(0, 100));
      ::SendMessage(state.window, kSetPos, percent, 0);
      ++state.depth;
      if (state.depth == 1) {
        state.wasVisible = ::ShowWindow(state.window, SW_SHOWNA) != FALSE;
      }
      state.lastPercent = percent;
      gnSetStatusText(shown, 1, 0);
      return true;
    }
    case progressPosition:
      if (state.depth == 0) return false;
      if (percent >= state.lastPercent + 1) {
        ::SendMessage(state.window, kSetPos, percent, 0);
        gnSetStatusText(shown, 1, 0);
        state.lastPercent = percent;
      }
      return true;
    case progressMessage:
      if (state.depth == 0) return false;
      ::SendMessage(state.window, kSetPos, percent, 0);
      gnSetStatusText(shown, 1, 0);
      state.lastPercent = percent;
      return true;
    case progressEnd:
      if (state.depth == 0) return false;
      --state.depth;
      if (state.depth == 0) {
        if (!state.wasVisible) ::ShowWindow(state.window, SW_HIDE);
        gnClearStatusText();
        state.lastPercent = 0;
      }
      return true;
    default:
      return false;
  }
}

namespace uvo::detail {

void ResetProgressDisplay() { DisplayStateOf() = DisplayState{}; }

int ProgressDisplayDepth() { return DisplayStateOf().depth; }

}  // namespace uvo::detail
