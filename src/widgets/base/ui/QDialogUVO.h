#pragma once
// Common base of the program's toolkit dialogs: application-modal, no
// context-help button, the program's icon, a size and place remembered per
// object name, and a help slot that opens the dialog's help page.

#include <QDialog>

#include <memory>
#include <string>

#include "platform/win/WinDef.h"

class QShowEvent;

namespace uvo {

class QDialogUvoCallback;

class QDialogUVO : public QDialog {
  Q_OBJECT

 public:
  class Impl;

  explicit QDialogUVO(QWidget* parent = nullptr);
  // Saves the frame position and size, then releases the implementation.
  ~QDialogUVO() override;

  // The key passed to help; the dialog's bare class name when empty.
  void SetHelpId(const std::string& helpId);
  const std::string& GetHelpId() const { return m_helpId; }

  // Moves the dialog so that its centre lies on the centre of that window.
  void CenterOnWindow(HWND window);

  // Installs the program-wide help callback, releasing the previous one.
  static void SetCallback(std::shared_ptr<QDialogUvoCallback> callback);
  static void SetHelpCallback(std::shared_ptr<QDialogUvoCallback> callback) {
    SetCallback(std::move(callback));
  }
  static std::shared_ptr<QDialogUvoCallback> GetCallback();

  // Asks the help callback for this dialog's page; answers 0 without one.
  int RequestHelp();

  // The four profile entry names of this dialog (x, y, width, height).
  void PositionKeys(std::string& xPos, std::string& yPos, std::string& xSize,
                    std::string& ySize) const;
  // Applies the stored position and size, if any; answers 1.
  int RestorePosition();
  // Stores the frame position and size as they are now.
  void SavePosition();

 public slots:
  void HelpRequested();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::string m_helpId;
  std::shared_ptr<Impl> m_impl;
};

}  // namespace uvo

// The class name of the dialog's meta-object after its last ":"; empty (and
// logged) without a dialog.
std::string GetDialogClassName(const QDialog* dialog);

// The resource path of the program's icon: ":/icons/", the program's
// abbreviation in lower case, ".ico".
std::string DialogIconPath();

// Moves the rectangle (left, top, width, height) into the work area of the
// nearest monitor; the left and top edges win when it is larger.
void FitToMonitorWorkArea(int& left, int& top, int width, int height);
