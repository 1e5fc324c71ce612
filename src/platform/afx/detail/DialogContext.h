#pragma once
// The modal test driver's view of a dialog-like window (dialogs, property
// sheets): it acts through the window's messages, as a user's typing and
// clicking would arrive. Internal to platform/afx.

#include "platform/afx/CWnd.h"
#include "platform/afx/ModalDriver.h"

#include <string>

namespace kyr::afx::detail {

class DialogModalContext : public kyr::afx::ModalContext {
 public:
  // `owner` runs the modal loop of window `hwnd`.
  DialogModalContext(CWnd* owner, HWND hwnd) : owner_(owner), hwnd_(hwnd) {}

  std::string Kind() const override { return "dialog"; }
  std::string Caption() const override { return WindowTextOf(hwnd_); }
  bool HasControl(int id) const override { return Item(id) != nullptr; }
  QWidget* Control(int id) const override;
  bool IsEnabled(int id) const override;
  std::string GetText(int id) const override { return WindowTextOf(Item(id)); }
  bool SetText(int id, const std::string& text) override;
  int GetCheck(int id) const override;
  bool SetCheck(int id, int state) override;
  bool ChooseItem(int id, int index) override;
  bool ChooseItemText(int id, const std::string& text) override;
  int GetChosenItem(int id) const override;
  bool PressButton(int id) override;
  void PressEscape() override;
  bool IsOpen() const override;
  void Close(int result) override;
  QWidget* Window() const override;

  static std::string WindowTextOf(HWND hwnd);
  static std::string ClassOf(HWND hwnd);

 protected:
  // The control with this id that a user would reach.
  virtual HWND Item(int id) const;
  void Notify(int id, HWND item, UINT code);

  CWnd* owner_;
  HWND hwnd_;
};

}  // namespace kyr::afx::detail
