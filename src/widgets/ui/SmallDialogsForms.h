#pragma once
// The forms of the small dialogs: their controls, object names, captions,
// sizes and layouts, set up on the dialog the way generated forms are.

#include <QDateTimeEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QTableWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace Ui {

class QDlgGetDateTime {
 public:
  QGridLayout* gridLayout_2 = nullptr;
  QGroupBox* m_grpPrompt = nullptr;
  QGridLayout* gridLayout = nullptr;
  QDateTimeEdit* m_datDateTime = nullptr;
  QHBoxLayout* horizontalLayout = nullptr;
  QPushButton* pushButton = nullptr;
  QDialogButtonBox* buttonBox = nullptr;

  void setupUi(QDialog* dialog) {
    dialog->setObjectName(QStringLiteral("QDlgGetDateTime"));
    dialog->resize(331, 100);
    dialog->setWindowTitle(QStringLiteral("Set Reference Time"));
    gridLayout_2 = new QGridLayout(dialog);
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
    m_grpPrompt = new QGroupBox(QStringLiteral("Set date/time"), dialog);
    m_grpPrompt->setObjectName(QStringLiteral("m_grpPrompt"));
    gridLayout = new QGridLayout(m_grpPrompt);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    m_datDateTime = new QDateTimeEdit(m_grpPrompt);
    m_datDateTime->setObjectName(QStringLiteral("m_datDateTime"));
    gridLayout->addWidget(m_datDateTime, 0, 0);
    gridLayout_2->addWidget(m_grpPrompt, 0, 0);
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    pushButton = new QPushButton(QStringLiteral("Help..."), dialog);
    pushButton->setObjectName(QStringLiteral("pushButton"));
    horizontalLayout->addWidget(pushButton);
    horizontalLayout->addItem(
        new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel,
                                     Qt::Horizontal, dialog);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    horizontalLayout->addWidget(buttonBox);
    gridLayout_2->addLayout(horizontalLayout, 1, 0);
    QObject::connect(buttonBox, SIGNAL(accepted()), dialog, SLOT(accept()));
    QObject::connect(buttonBox, SIGNAL(rejected()), dialog, SLOT(reject()));
    QObject::connect(pushButton, SIGNAL(clicked()), dialog, SLOT(HelpRequested()));
  }
};

class QDlgMessage {
 public:
  QGridLayout* gridLayout = nullptr;
  QLabel* m_txtMessage = nullptr;
  QDialogButtonBox* buttonBox = nullptr;

  void setupUi(QDialog* dialog) {
    dialog->setObjectName(QStringLiteral("QDlgMessage"));
    dialog->resize(194, 103);
    dialog->setWindowTitle(QString());
    gridLayout = new QGridLayout(dialog);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    m_txtMessage = new QLabel(dialog);
    m_txtMessage->setObjectName(QStringLiteral("m_txtMessage"));
    gridLayout->addWidget(m_txtMessage, 0, 1);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok, Qt::Horizontal, dialog);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    gridLayout->addWidget(buttonBox, 1, 1);
    QObject::connect(buttonBox, SIGNAL(accepted()), dialog, SLOT(accept()));
    QObject::connect(buttonBox, SIGNAL(rejected()), dialog, SLOT(reject()));
  }
};

class QDlgXY {
 public:
  QVBoxLayout* verticalLayout = nullptr;
  QHBoxLayout* horizontalLayout = nullptr;
  QLabel* m_txtX = nullptr;
  QLineEdit* m_edtX = nullptr;
  QHBoxLayout* horizontalLayout_2 = nullptr;
  QLabel* m_txtY = nullptr;
  QLineEdit* m_edtY = nullptr;
  QDialogButtonBox* buttonBox = nullptr;

  void setupUi(QDialog* dialog) {
    dialog->setObjectName(QStringLiteral("QDlgXY"));
    dialog->resize(198, 128);
    dialog->setWindowTitle(QStringLiteral("Specify Location"));
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    m_txtX = new QLabel(QStringLiteral("X:"), dialog);
    m_txtX->setObjectName(QStringLiteral("m_txtX"));
    m_edtX = new QLineEdit(dialog);
    m_edtX->setObjectName(QStringLiteral("m_edtX"));
    horizontalLayout->addWidget(m_txtX);
    horizontalLayout->addWidget(m_edtX);
    verticalLayout->addLayout(horizontalLayout);
    horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    m_txtY = new QLabel(QStringLiteral("Y:"), dialog);
    m_txtY->setObjectName(QStringLiteral("m_txtY"));
    m_edtY = new QLineEdit(dialog);
    m_edtY->setObjectName(QStringLiteral("m_edtY"));
    horizontalLayout_2->addWidget(m_txtY);
    horizontalLayout_2->addWidget(m_edtY);
    verticalLayout->addLayout(horizontalLayout_2);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel,
                                     Qt::Horizontal, dialog);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    verticalLayout->addWidget(buttonBox);
    QObject::connect(buttonBox, SIGNAL(accepted()), dialog, SLOT(accept()));
    QObject::connect(buttonBox, SIGNAL(rejected()), dialog, SLOT(reject()));
  }
};

class QDlgInfo {
 public:
  QVBoxLayout* verticalLayout = nullptr;
  QTableWidget* m_tblInfo = nullptr;
  QDialogButtonBox* buttonBox = nullptr;

  void setupUi(QDialog* dialog) {
    dialog->setObjectName(QStringLiteral("QDlgInfo"));
    dialog->resize(286, 336);
    dialog->setWindowTitle(QStringLiteral("Info"));
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_tblInfo = new QTableWidget(dialog);
    m_tblInfo->setObjectName(QStringLiteral("m_tblInfo"));
    verticalLayout->addWidget(m_tblInfo);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel,
                                     Qt::Horizontal, dialog);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    verticalLayout->addWidget(buttonBox);
    QObject::connect(buttonBox, SIGNAL(accepted()), dialog, SLOT(accept()));
    QObject::connect(buttonBox, SIGNAL(rejected()), dialog, SLOT(reject()));
  }
};

class QDlgReport {
 public:
  QGridLayout* gridLayout_2 = nullptr;
  QTextBrowser* m_txtBrowser = nullptr;
  QPushButton* m_btnHelp = nullptr;
  QPushButton* m_btnClose = nullptr;

  void setupUi(QDialog* dialog) {
    dialog->setObjectName(QStringLiteral("QDlgReport"));
    dialog->resize(530, 423);
    dialog->setMinimumSize(200, 200);
    dialog->setWindowTitle(QStringLiteral("Report"));
    gridLayout_2 = new QGridLayout(dialog);
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
    m_txtBrowser = new QTextBrowser(dialog);
    m_txtBrowser->setObjectName(QStringLiteral("m_txtBrowser"));
    gridLayout_2->addWidget(m_txtBrowser, 0, 0, 1, 4);
    m_btnHelp = new QPushButton(QStringLiteral("Help"), dialog);
    m_btnHelp->setObjectName(QStringLiteral("m_btnHelp"));
    gridLayout_2->addWidget(m_btnHelp, 1, 0);
    gridLayout_2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1,
                          1);
    m_btnClose = new QPushButton(QStringLiteral("Close"), dialog);
    m_btnClose->setObjectName(QStringLiteral("m_btnClose"));
    gridLayout_2->addWidget(m_btnClose, 1, 2);
    QObject::connect(m_btnHelp, SIGNAL(clicked()), dialog, SLOT(HelpRequested()));
  }
};

}  // namespace Ui
