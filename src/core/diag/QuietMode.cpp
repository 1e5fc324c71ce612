#include "core/diag/QuietMode.h"

namespace uvo {

namespace {

QuietModeState g_quiet;
std::atomic<bool> g_logCheck{false};

}  // namespace

void QuietModeOn(int answer) {
  g_quiet.answer = answer;
  g_quiet.autoAnswer = true;
  g_quiet.popupsSuppressed = true;
}

void QuietModeOff() {
  g_quiet.popupsSuppressed = false;
  g_quiet.autoAnswer = false;
}

bool IsQuiet() { return g_quiet.popupsSuppressed; }
int QuietAnswer() { return g_quiet.answer; }
void SetLogAutoAnswered(bool on) { g_quiet.logAutoAnswered = on; }
bool LogAutoAnswered() { return g_quiet.logAutoAnswered; }
const QuietModeState& QuietState() { return g_quiet; }

void SetLogCheckEnabled(bool on) { g_logCheck = on; }
bool LogCheckEnabled() { return g_logCheck; }

}  // namespace uvo
