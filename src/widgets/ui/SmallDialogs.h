#pragma once
// Small toolkit dialogs that other parts open with a few arguments and read
// back after exec(): a file dialog with extra widgets beside its buttons, a
// date-and-time prompt, a message, an X and Y prompt, a table of labelled
// values and an HTML report.

#include <QFileDialog>
#include <QList>
#include <QString>
#include <QStringList>

#include <string>

#include <boost/date_time/posix_time/ptime.hpp>

#include "widgets/base/ui/QDialogUVO.h"
#include "widgets/ui/SmallDialogsForms.h"

namespace qt::dialogs {

class QDlgExtendableFileDialog : public QFileDialog {
  Q_OBJECT

 public:
  QDlgExtendableFileDialog(QWidget* parent, const QString& caption, const QString& directory,
                           const QString& filter);
  ~QDlgExtendableFileDialog() override;

  // Puts the widgets, in list order, before the dialog's own buttons. Turns
  // the platform's native dialog off, which has no room for them.
  void AddWidgets(const QList<QWidget*>& widgets);
};

class QDlgGetDateTime : public uvo::QDialogUVO, public Ui::QDlgGetDateTime {
  Q_OBJECT

 public:
  QDlgGetDateTime(const QString& title, const QString& prompt,
                  const boost::posix_time::ptime& dateTime, const std::string& helpId,
                  QWidget* parent = nullptr);
  ~QDlgGetDateTime() override;

  // The edited value in whole seconds (after OK); the given one otherwise.
  const boost::posix_time::ptime& GetDateTime() const { return m_dateTime; }

  void accept() override;

 private:
  boost::posix_time::ptime m_dateTime;
};

class QDlgMessage : public uvo::QDialogUVO, public Ui::QDlgMessage {
  Q_OBJECT

 public:
  QDlgMessage(const QString& title, const QString& message, QWidget* parent = nullptr);
  ~QDlgMessage() override;
};

// Shows the message modally. Without a parent the dialog stands over the
// main frame window (when there is one).
void ShowMessageDialog(const QString& title, const QString& message, QWidget* parent = nullptr);

class QDlgXY : public uvo::QDialogUVO, public Ui::QDlgXY {
  Q_OBJECT

 public:
  QDlgXY(double x, double y, QWidget* parent = nullptr);
  ~QDlgXY() override;

  double GetX() const { return m_x; }
  double GetY() const { return m_y; }

  // Reads both fields (a text that is not a number reads 0) and closes.
  void accept() override;

 private:
  double m_x;
  double m_y;
};

// Asks for a location, showing x and y with 6 significant digits. After OK
// writes the entered values and answers true; after Cancel leaves them.
bool AskXY(double& x, double& y);

class QDlgInfo : public uvo::QDialogUVO, public Ui::QDlgInfo {
  Q_OBJECT

 public:
  // One row per label; values beyond the labels are not shown.
  QDlgInfo(const QString& title, const QStringList& labels, const QStringList& values,
           QWidget* parent = nullptr);
  ~QDlgInfo() override;
};

class QDlgReport : public uvo::QDialogUVO, public Ui::QDlgReport {
  Q_OBJECT

 public:
  QDlgReport(const QString& title, const QString& html, const std::string& helpId, bool showHelp,
             QWidget* parent = nullptr);
  ~QDlgReport() override;

 public slots:
  // Close closes with OK; the window frame's close gives Cancel.
  void CloseClicked();
};

}  // namespace qt::dialogs
