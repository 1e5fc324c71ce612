#include "meshing/ui/QDlgInterpSourceAndOptions.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QString>
#include <QVBoxLayout>

#include <exception>

#include "interp/base/ui/InterpOptionsDialogs.h"
#include "platform/win/Cp1252.h"

namespace uvo {

namespace {

QString ToQt(const std::string& text) { return QString::fromStdString(win::Cp1252ToUtf8(text)); }

// The combo's current position, or 0 when none is current.
int CurrentOrFirst(const QComboBox* combo) {
  return combo->currentIndex() < 0 ? 0 : combo->currentIndex();
}

}  // namespace

QDlgInterpSourceAndOptions::QDlgInterpSourceAndOptions(QWidget* parent) : QDialogUVO(parent) {
  setObjectName(QStringLiteral("QDlgInterpSourceAndOptions"));
  setWindowTitle(QStringLiteral("Interpolation Source and Options"));

  m_cbxGeometry = new QComboBox(this);
  m_cbxDataset = new QComboBox(this);
  m_cbxTimestep = new QComboBox(this);
  m_cbxMethod = new QComboBox(this);
  m_cbxMethod->addItem(QStringLiteral("Linear"));
  m_cbxMethod->addItem(QStringLiteral("Inverse distance weighted"));
  m_cbxMethod->addItem(QStringLiteral("Natural neighbor"));
  m_btnOptions = new QPushButton(QStringLiteral("Options..."), this);
  m_buttons = new QDialogButtonBox(
      QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);

  auto* methodRow = new QHBoxLayout;
  methodRow->addWidget(m_cbxMethod);
  methodRow->addWidget(m_btnOptions);

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Source geometry:"), m_cbxGeometry);
  form->addRow(QStringLiteral("Source dataset:"), m_cbxDataset);
  form->addRow(QStringLiteral("Timestep:"), m_cbxTimestep);
  form->addRow(QStringLiteral("Interpolation method:"), methodRow);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(m_buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(m_buttons, &QDialogButtonBox::helpRequested, this, &QDialogUVO::HelpRequested);
  connect(m_cbxGeometry, qOverload<int>(&QComboBox::currentIndexChanged), this,
          &QDlgInterpSourceAndOptions::OnCbxSourceGeometry);
  connect(m_cbxDataset, qOverload<int>(&QComboBox::currentIndexChanged), this,
          &QDlgInterpSourceAndOptions::OnCbxDataset);
  connect(m_cbxMethod, qOverload<int>(&QComboBox::currentIndexChanged), this,
          &QDlgInterpSourceAndOptions::OnCbxInterpMethod);
  connect(m_btnOptions, &QPushButton::clicked, this,
          &QDlgInterpSourceAndOptions::OnBtnInterpOptions);
}

void QDlgInterpSourceAndOptions::SetData(const InterpSourceAndOptionsData& data) {
  m_data = data;
  try {
    {
      // A dialog loaded twice starts from empty lists.
      const QSignalBlocker geometryBlocker(m_cbxGeometry);
      const QSignalBlocker datasetBlocker(m_cbxDataset);
      const QSignalBlocker timestepBlocker(m_cbxTimestep);
      m_cbxGeometry->clear();
      m_cbxDataset->clear();
      m_cbxTimestep->clear();
    }
    for (const std::string& name : m_data.geometryNames) m_cbxGeometry->addItem(ToQt(name));
    m_cbxGeometry->setCurrentIndex(m_data.geometryIndex);
    FillDatasets(m_data.datasetIndex);
    FillTimesteps(m_data.timestepIndex);
    m_cbxTimestep->setCurrentIndex(m_data.timestepIndex);
  } catch (const std::exception&) {
    // A position beyond its list leaves that combo empty or partly filled.
  }
  m_cbxMethod->setCurrentIndex(static_cast<int>(m_data.options.Method.Value()));
}

InterpSourceAndOptionsData QDlgInterpSourceAndOptions::GetData() {
  m_data.geometryIndex = m_cbxGeometry->currentIndex();
  m_data.datasetIndex = m_cbxDataset->currentIndex();
  m_data.timestepIndex = m_cbxTimestep->currentIndex();
  return m_data;
}

void QDlgInterpSourceAndOptions::FillDatasets(int index) {
  try {
    m_cbxDataset->clear();
    const int geometry = CurrentOrFirst(m_cbxGeometry);
    for (const std::string& name : m_data.datasetNames.at(geometry))
      m_cbxDataset->addItem(ToQt(name));
    m_cbxDataset->setCurrentIndex(index);
  } catch (const std::exception&) {
    // No datasets for that geometry: the combo stays as far as it got.
  }
}

void QDlgInterpSourceAndOptions::FillTimesteps(int index) {
  try {
    const QSignalBlocker blocker(m_cbxTimestep);
    m_cbxTimestep->clear();
    const int geometry = CurrentOrFirst(m_cbxGeometry);
    const int dataset = CurrentOrFirst(m_cbxDataset);
    for (const std::string& name : m_data.timestepNames.at(geometry).at(dataset)) {
      m_cbxTimestep->addItem(ToQt(name));
    }
    m_cbxTimestep->setCurrentIndex(index);
  } catch (const std::exception&) {
    // No time steps for that dataset: the combo stays as far as it got.
  }
}

void QDlgInterpSourceAndOptions::OnCbxSourceGeometry(int /*index*/) {
  FillDatasets(0);
  FillTimesteps(0);
}

void QDlgInterpSourceAndOptions::OnCbxDataset(int /*index*/) { FillTimesteps(0); }

void QDlgInterpSourceAndOptions::OnCbxInterpMethod(int index) {
  if (index < INTERP_METHOD_LINEAR || index > INTERP_METHOD_NATURAL) return;
  m_data.options.Method.Value() = static_cast<InterpMethodEnum>(index);
}

void QDlgInterpSourceAndOptions::OnBtnInterpOptions() {
  inShowInterpOptionsDialog(this, m_data.options);
}

}  // namespace uvo
