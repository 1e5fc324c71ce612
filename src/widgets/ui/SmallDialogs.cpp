#include "widgets/ui/SmallDialogs.h"

#include <QBoxLayout>
#include <QDateTime>
#include <QTableWidgetItem>

#include <limits>
#include <memory>

#include "core/shell/MainFrameHandle.h"
#include "platform/afx/CWnd.h"
#include "widgets/DateConversions.h"
#include "widgets/base/ui/QwDoubleLineEdit.h"

namespace qt::dialogs {

QDlgExtendableFileDialog::QDlgExtendableFileDialog(QWidget* parent, const QString& caption,
                                                   const QString& directory, const QString& filter)
    : QFileDialog(parent, caption, directory, filter) {}

QDlgExtendableFileDialog::~QDlgExtendableFileDialog() = default;

void QDlgExtendableFileDialog::AddWidgets(const QList<QWidget*>& widgets) {
  setOption(QFileDialog::DontUseNativeDialog, true);
  auto* buttons = findChild<QDialogButtonBox*>();
  QBoxLayout* layout = buttons ? buttons->findChild<QBoxLayout*>() : nullptr;
  if (!layout) return;  // not the toolkit's own dialog: nowhere to put them
  for (int i = widgets.size() - 1; i >= 0; --i) {
    if (widgets[i]) layout->insertWidget(0, widgets[i]);
  }
}

QDlgGetDateTime::QDlgGetDateTime(const QString& title, const QString& prompt,
                                 const boost::posix_time::ptime& dateTime,
                                 const std::string& helpId, QWidget* parent)
    : uvo::QDialogUVO(parent), m_dateTime(dateTime) {
  setupUi(this);
  setWindowTitle(title);
  m_grpPrompt->setTitle(prompt);
  SetHelpId(helpId);
  const QDateTime shown = PtimeToQDateTime(m_dateTime);
  if (shown.isValid()) m_datDateTime->setDateTime(shown);
}

QDlgGetDateTime::~QDlgGetDateTime() = default;

void QDlgGetDateTime::accept() {
  m_dateTime = QDateTimeToPtime(m_datDateTime->dateTime());
  uvo::QDialogUVO::accept();
}

QDlgMessage::QDlgMessage(const QString& title, const QString& message, QWidget* parent)
    : uvo::QDialogUVO(parent) {
  setupUi(this);
  setWindowTitle(title);
  m_txtMessage->setText(message);
}

QDlgMessage::~QDlgMessage() = default;

void ShowMessageDialog(const QString& title, const QString& message, QWidget* parent) {
  if (!parent) {
    // The main frame is a toolkit window underneath: its widget is the parent.
    if (HWND frame = wgMainFrameHandle()) {
      if (QWidget* client = kyr::afx::ClientWidget(frame)) parent = client->window();
    }
  }
  QDlgMessage dialog(title, message, parent);
  dialog.exec();
}

QDlgXY::QDlgXY(double x, double y, QWidget* parent) : uvo::QDialogUVO(parent), m_x(x), m_y(y) {
  setupUi(this);
  constexpr double kMax = std::numeric_limits<double>::max();
  m_edtX->setValidator(new uvo::QvDoubleValidator(-kMax, kMax, 15, m_edtX));
  m_edtY->setValidator(new uvo::QvDoubleValidator(-kMax, kMax, 15, m_edtY));
  m_edtX->setText(QString::number(x, 'g', 6));
  m_edtY->setText(QString::number(y, 'g', 6));
}

QDlgXY::~QDlgXY() = default;

void QDlgXY::accept() {
  // A lone "-" or "." passes the validators while typing; it reads as 0.
  m_x = m_edtX->text().toDouble();
  m_y = m_edtY->text().toDouble();
  uvo::QDialogUVO::accept();
}

bool AskXY(double& x, double& y) {
  QDlgXY dialog(x, y);
  if (dialog.exec() != QDialog::Accepted) return false;
  x = dialog.GetX();
  y = dialog.GetY();
  return true;
}

QDlgInfo::QDlgInfo(const QString& title, const QStringList& labels, const QStringList& values,
                   QWidget* parent)
    : uvo::QDialogUVO(parent) {
  setupUi(this);
  setWindowTitle(title);
  m_tblInfo->setRowCount(labels.size());
  m_tblInfo->setColumnCount(1);
  m_tblInfo->setVerticalHeaderLabels(labels);
  m_tblInfo->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  m_tblInfo->horizontalHeader()->setStretchLastSection(true);
  m_tblInfo->horizontalHeader()->hide();
  for (int i = 0; i < values.size() && i < labels.size(); ++i) {
    auto item = std::make_unique<QTableWidgetItem>(values[i]);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    m_tblInfo->setItem(i, 0, item.release());
  }
}

QDlgInfo::~QDlgInfo() = default;

QDlgReport::QDlgReport(const QString& title, const QString& html, const std::string& helpId,
                       bool showHelp, QWidget* parent)
    : uvo::QDialogUVO(parent) {
  setupUi(this);
  setWindowTitle(title);
  if (!showHelp) m_btnHelp->hide();
  connect(m_btnClose, &QPushButton::clicked, this, &QDlgReport::CloseClicked);
  m_txtBrowser->insertHtml(html);
  SetHelpId(helpId);
}

QDlgReport::~QDlgReport() = default;

void QDlgReport::CloseClicked() { done(QDialog::Accepted); }

}  // namespace qt::dialogs
