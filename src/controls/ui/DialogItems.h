#pragma once
// Helpers that dialogs call on their items by control id: enable, show, set
// a text or a number, link two number fields, move and resize; plus string
// conversions, screen resolution and keeping a window on its monitor. The
// first argument is the dialog or any parent window; an item is missing when
// that window has no child with the id.

#include <string>
#include <vector>

#include "platform/afx/CString.h"
#include "platform/afx/CWnd.h"

class CButton;

// Enables the item, repainting it only when it was disabled.
bool gnEnableDlgItem(CWnd* dialog, int id);
// Enables or disables the item, repainting it only when its state changes.
bool gnEnableDlgItem(CWnd* dialog, int id, bool enable);
bool gnEnableDlgItem(CWnd* dialog, int id, BOOL enable);
// Compares the byte with the current state (0 or 1) and passes it on.
bool gnEnableDlgItem(CWnd* dialog, int id, BYTE enable);

// Shows (SW_SHOW) or hides (SW_HIDE) the item; false when it is missing.
bool gnShowDlgItem(CWnd* dialog, int id);
bool gnShowDlgItem(CWnd* dialog, int id, bool show);
bool gnShowDlgItem(CWnd* dialog, int id, UINT show);
bool gnShowDlgItem(CWnd* dialog, int id, BOOL show);

// Runs DDX_Radio for the radio group starting at `id`; 0.
int gnExchangeRadio(CWnd* dialog, int id, int* value, bool save);

// A number edit shows the value with its own rules; any other item gets the
// program's number text. False when the item is missing.
bool gnSetDlgItemDouble(CWnd* dialog, int id, double value, int precision);
bool gnSetDlgItemInt(CWnd* dialog, int id, int value);
bool gnSetDlgItemText(CWnd* dialog, int id, const std::string& text);

// Tells two number controls each other's id so that each mirrors the other;
// false when either is missing.
bool gnLinkDlgItems(CWnd* dialog, int firstId, int secondId);

// Moves the child's window rectangle (in the parent's client coordinates)
// by (dx, dy) and widens it by (dw, dh), repainting; returns the child, null
// when parent or child is null.
CWnd* gnOffsetWindow(CWnd* parent, CWnd* child, int dx, int dy, int dw, int dh);
// gnOffsetWindow on the item; null when it is missing.
CWnd* gnOffsetDlgItem(CWnd* dialog, int id, int dx, int dy, int dw, int dh);

// Shifts the window, without resizing, into the work area of the monitor
// nearest to it: left, right, up, down in that order; moves it only when
// something changed.
void gnKeepOnMonitor(CWnd* window);
inline void gnKeepWindowOnMonitor(CWnd* window) { gnKeepOnMonitor(window); }

// An unchecked box (or `forceOff`) loses a trailing ":" of its text; a
// checked one gets one.
void gnSetCheckColon(CButton* checkBox, bool forceOff = false);

// Dots per inch of the screen (mean of both directions), unless one of the
// marker files "debug_bitmaps16" (96) or "debug_bitmaps32" (97, wins) of the
// diagnostics folder exists; each tested once per run.
double gnScreenDpi();
// The icon size for a resolution: 32 above 96 dpi, else 16.
int gnIconSize(double dpi);
inline int gnToolImageSize(double dpi) { return gnIconSize(dpi); }

std::string gnToStdString(const CString& text);
CString gnToCString(const std::string& text);
void gnToStdStrings(const std::vector<CString>& in, std::vector<std::string>& out);
int gnToCStrings(const std::vector<std::string>& in, std::vector<CString>& out);

namespace uvo::dialog_items {

// Makes gnScreenDpi test its marker files again (the start of a run).
void ResetScreenDpiMarkers();

}  // namespace uvo::dialog_items
