#pragma once
// Quiet mode: while it is on, the program asks the user nothing; message
// boxes return a preset answer and other pop-ups are skipped.

#include <atomic>

namespace uvo {

// One process-wide record, all false or 0 at start. Atomic members, because
// self-checks and the meshing step set them on their own thread while the
// user-interface code reads them.
struct QuietModeState {
  std::atomic<bool> popupsSuppressed{false};
  std::atomic<bool> autoAnswer{false};
  std::atomic<bool> logAutoAnswered{false};  // log the text of auto-answered boxes
  // The result the message function returns in place of the user's:
  // 1 OK, Yes or first button; 0 Cancel, No or second button; -1 Cancel of
  // a three-button box.
  std::atomic<int> answer{0};
};

// Suppresses pop-ups and answers message boxes with `answer`.
void QuietModeOn(int answer);
// Ends suppression and automatic answers; the answer and the logging switch stay.
void QuietModeOff();
bool IsQuiet();
int QuietAnswer();
void SetLogAutoAnswered(bool on);
bool LogAutoAnswered();
const QuietModeState& QuietState();

// The log-check switch of the self-checks; the application sets it as the
// last step of its module initialisation.
void SetLogCheckEnabled(bool on);
bool LogCheckEnabled();

}  // namespace uvo
