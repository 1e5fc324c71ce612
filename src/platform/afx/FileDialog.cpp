#include "platform/afx/FileDialog.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <cstring>

#include "platform/afx/MessageBox.h"
#include "platform/afx/ModalDriver.h"
#include "platform/afx/detail/QtText.h"
#include "platform/win/Cp1252.h"

namespace kyr::afx {

namespace {

// Paths of either separator become the toolkit's "/".
QString ToQtPath(const std::string& text) {
  QString q = detail::ToQt(text);
  q.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return q;
}

using detail::FromQt;

std::string WithSlash(const QString& folder) {
  std::string out = FromQt(folder);
  if (out.empty() || out.back() != '/') out += '/';
  return out;
}

// The names in a file-name box: one name, or several in double quotes.
QStringList TypedNames(const QString& text) {
  if (!text.contains(QLatin1Char('"'))) {
    const QString name = text.trimmed();
    return name.isEmpty() ? QStringList() : QStringList{name};
  }
  QStringList names;
  int start = text.indexOf(QLatin1Char('"'));
  while (start >= 0) {
    const int end = text.indexOf(QLatin1Char('"'), start + 1);
    if (end < 0) break;
    const QString name = text.mid(start + 1, end - start - 1);
    if (!name.isEmpty()) names << name;
    start = text.indexOf(QLatin1Char('"'), end + 1);
  }
  return names;
}

QString QtFilterText(const FileFilter& f) {
  QString patterns = ToQtPath(f.patterns);
  patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
  return ToQtPath(f.description) + QStringLiteral(" (") + patterns + QLatin1Char(')');
}

}  // namespace

namespace detail {

// The toolkit dialog with the checks of the platform's dialogs in place of
// its own (whose message boxes the modal driver could not answer). Not
// file-local: FileDialog::Impl derives from it.
class CheckedFileDialog : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;

  QLineEdit* NameBox() const { return findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); }
  QComboBox* TypeList() const { return findChild<QComboBox*>(QStringLiteral("fileTypeCombo")); }

  QPushButton* Button(QDialogButtonBox::ButtonRole role) const {
    auto* box = findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    if (box == nullptr) return nullptr;
    const auto buttons = box->buttons();
    for (QAbstractButton* b : buttons) {
      if (box->buttonRole(b) == role) return qobject_cast<QPushButton*>(b);
    }
    return nullptr;
  }

  QWidget* FindControl(int id) const {
    switch (id) {
      case kFileNameBoxId:
      case kFileNameComboId:
        return NameBox();
      case kFileTypeListId:
        return TypeList();
      case IDOK:
        return Button(QDialogButtonBox::AcceptRole);
      case IDCANCEL:
        return Button(QDialogButtonBox::RejectRole);
      default:
        return nullptr;
    }
  }

  QString Resolve(const QString& name) const {
    QString n = name;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir::cleanPath(directory().absoluteFilePath(n));
  }

  // Shows a problem with the typed name; the dialog stays open.
  void Refuse(const QString& text, const char* caption = nullptr) {
    const std::string title = caption != nullptr ? std::string(caption) : FromQt(windowTitle());
    ShowMessageBox(this, FromQt(text), title.c_str(), MB_OK | MB_ICONEXCLAMATION);
  }

  // Runs the modal loop, with the driver answering it in tests.
  int Run(const char* kind, const std::function<void()>& onShown) {
    QTimer::singleShot(0, this, [this, kind, onShown] {
      if (onShown) onShown();
      if (!ModalDriver::Active()) return;
      auto context = MakeWidgetModalContext(
          this, kind, [this](int result) { done(result); },
          [this](int id) { return FindControl(id); });
      ModalDriver::ModalLoopStarted(*context);
    });
    return exec();
  }

  QStringList chosen;
};

}  // namespace detail

std::vector<FileFilter> ParseBarFilter(const char* filter) {
  std::vector<FileFilter> out;
  if (filter == nullptr) return out;
  std::vector<std::string> parts;
  std::string current;
  for (const char* p = filter; *p != '\0'; ++p) {
    if (*p == '|') {
      parts.push_back(current);
      current.clear();
    } else {
      current += *p;
    }
  }
  if (!current.empty()) parts.push_back(current);
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].empty() && parts[i + 1].empty()) break;  // "||" ends the list
    out.push_back({parts[i], parts[i + 1]});
  }
  return out;
}

std::vector<FileFilter> ParseNulFilter(const char* filter) {
  std::vector<FileFilter> out;
  if (filter == nullptr) return out;
  const char* p = filter;
  while (*p != '\0') {
    FileFilter f;
    f.description = p;
    p += std::strlen(p) + 1;
    f.patterns = p;
    p += std::strlen(p) + (*p != '\0' ? 1 : 0);
    out.push_back(std::move(f));
  }
  return out;
}

class FileDialog::Impl final : public detail::CheckedFileDialog {
 public:
  Impl(FileDialog& owner, QWidget* parent) : CheckedFileDialog(parent), owner_(owner) {}

  void accept() override {
    QLineEdit* box = NameBox();
    if (box == nullptr) return;
    const QStringList names = TypedNames(box->text());
    if (names.isEmpty()) return;
    if (names.size() == 1) {
      const QFileInfo info(Resolve(names.front()));
      if (info.isDir()) {  // a typed folder is opened, as on the platform
        setDirectory(info.absoluteFilePath());
        // The folder's row of the old listing must not stay chosen.
        const auto views = findChildren<QAbstractItemView*>();
        for (QAbstractItemView* view : views) {
          if (view->selectionModel() != nullptr) view->selectionModel()->clearSelection();
        }
        box->clear();
        return;
      }
    }
    const bool multi = owner_.open_ && (owner_.flags_ & OFN_ALLOWMULTISELECT) != 0;
    if (names.size() > 1 && !multi) {
      Refuse(box->text() + QStringLiteral("\nThe file name is not valid."));
      return;
    }
    const QString ext = ToQtPath(owner_.defaultExt_);
    QStringList paths;
    for (const QString& name : names) {
      QString path = Resolve(name);
      if (!ext.isEmpty() && QFileInfo(path).suffix().isEmpty()) {
        const QString withExt = path + QLatin1Char('.') + ext;
        if (!owner_.open_ || !QFileInfo::exists(path)) path = withExt;
      }
      paths << path;
    }
    const QString folder = QFileInfo(paths.front()).absolutePath();
    for (const QString& path : paths) {
      const QFileInfo info(path);
      if (!QFileInfo(info.absolutePath()).isDir()) {
        Refuse(path + QStringLiteral("\nPath does not exist.\nCheck the path and try again."));
        return;
      }
      if (info.absolutePath() != folder) {
        Refuse(box->text() + QStringLiteral("\nThe file name is not valid."));
        return;
      }
      if (owner_.open_ && (owner_.flags_ & OFN_FILEMUSTEXIST) != 0 && !info.exists()) {
        Refuse(info.fileName() +
               QStringLiteral("\nFile not found.\nCheck the file name and try again."));
        return;
      }
    }
    if (!owner_.open_ && (owner_.flags_ & OFN_OVERWRITEPROMPT) != 0 &&
        QFileInfo::exists(paths.front())) {
      const std::string text = FromQt(QFileInfo(paths.front()).fileName()) +
                               " already exists.\nDo you want to replace it?";
      if (ShowMessageBox(this, text, "Confirm Save As", MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
        return;
    }
    chosen = paths;
    QDialog::accept();
  }

 private:
  FileDialog& owner_;
};

FileDialog::FileDialog(bool open, const char* defaultExt, const char* fileName, DWORD flags,
                       const char* filter, QWidget* owner)
    : open_(open), flags_(flags), owner_(owner), filters_(ParseBarFilter(filter)) {
  if (defaultExt != nullptr) defaultExt_ = defaultExt;
  if (fileName != nullptr) initialName_ = fileName;
}

FileDialog::~FileDialog() = default;

void FileDialog::SetInitialFolder(const std::string& folder) { initialFolder_ = folder; }

void FileDialog::SetDefExt(const char* ext) {
  defaultExt_ = ext == nullptr ? std::string() : std::string(ext);
}

int FileDialog::DoModal() {
  const int result = RunOnGuiThread([this] { return RunOnThisThread(); });
  return result == IDOK ? IDOK : IDCANCEL;
}

int FileDialog::RunOnThisThread() {
  Impl dlg(*this, owner_);
  dlg.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite |
                 QFileDialog::HideNameFilterDetails);
  dlg.setAcceptMode(open_ ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  const bool multi = open_ && (flags_ & OFN_ALLOWMULTISELECT) != 0;
  dlg.setFileMode(multi ? QFileDialog::ExistingFiles : QFileDialog::AnyFile);
  dlg.setWindowTitle(title_.empty() ? QString::fromLatin1(open_ ? "Open" : "Save As")
                                    : ToQtPath(title_));

  QStringList qtFilters;
  for (const FileFilter& f : filters_) qtFilters << QtFilterText(f);
  if (!qtFilters.isEmpty()) {
    dlg.setNameFilters(qtFilters);
    if (filterIndex_ >= 1 && filterIndex_ <= qtFilters.size())
      dlg.selectNameFilter(qtFilters[filterIndex_ - 1]);
  }

  QString folder = ToQtPath(initialFolder_);
  QString name = ToQtPath(initialName_);
  if (name.contains(QLatin1Char('/'))) {
    const QFileInfo info(name);
    if (folder.isEmpty()) folder = info.path();
    name = info.fileName();
  }
  dlg.setDirectory(folder.isEmpty() ? QDir::currentPath() : folder);
  if (!name.isEmpty()) dlg.selectFile(name);

  QObject::connect(&dlg, &QFileDialog::filterSelected, &dlg,
                   [this, qtFilters, &dlg](const QString& selected) {
                     // The toolkit may tidy a filter's text before it shows it,
                     // so the list's position is the reliable index; the text
                     // is the fallback when the list is not found.
                     int index = -1;
                     if (const QComboBox* list = dlg.TypeList()) index = list->currentIndex();
                     if (index < 0 || index >= qtFilters.size())
                       index = qtFilters.indexOf(selected);
                     if (index >= 0) filterIndex_ = index + 1;
                     OnTypeChange();
                   });

  impl_ = &dlg;
  const int result = dlg.Run("filedialog", [this, &dlg] {
    if (QLineEdit* box = dlg.NameBox()) {
      QObject::connect(box, &QLineEdit::textChanged, &dlg, [this] { OnFileNameChange(); });
    }
    OnInitDone();
  });
  impl_ = nullptr;
  if (result != QDialog::Accepted || dlg.chosen.isEmpty()) return IDCANCEL;

  folder_ = WithSlash(QFileInfo(dlg.chosen.front()).absolutePath());
  names_.clear();
  for (const QString& path : dlg.chosen) names_.push_back(FromQt(QFileInfo(path).fileName()));
  // The list holds the filters in their order, whatever it shows of them.
  if (const QComboBox* list = dlg.TypeList(); list != nullptr && !qtFilters.isEmpty()) {
    const int index = list->currentIndex();
    if (index >= 0 && index < qtFilters.size()) filterIndex_ = index + 1;
  }
  return IDOK;
}

std::string FileDialog::GetPathName() const {
  return names_.empty() ? std::string() : folder_ + names_.front();
}

std::string FileDialog::GetFileName() const {
  return names_.empty() ? std::string() : names_.front();
}

std::string FileDialog::GetFileExt() const {
  const std::string name = GetFileName();
  const auto dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

std::string FileDialog::GetFileTitle() const {
  const std::string name = GetFileName();
  const auto dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string FileDialog::GetControlText(int id) const {
  if (impl_ == nullptr) return {};
  if (id == kFileNameBoxId || id == kFileNameComboId) {
    const QLineEdit* box = impl_->NameBox();
    return box == nullptr ? std::string() : FromQt(box->text());
  }
  if (id == kFileTypeListId) {
    const QComboBox* list = impl_->TypeList();
    return list == nullptr ? std::string() : FromQt(list->currentText());
  }
  return {};
}

bool FileDialog::SetControlText(int id, const std::string& text) {
  if (impl_ == nullptr || (id != kFileNameBoxId && id != kFileNameComboId)) return false;
  QLineEdit* box = impl_->NameBox();
  if (box == nullptr) return false;
  box->setText(QString::fromStdString(win::Cp1252ToUtf8(text)));
  return true;
}

QWidget* FileDialog::Window() const { return impl_; }

namespace {

class FolderDialog final : public detail::CheckedFileDialog {
 public:
  using detail::CheckedFileDialog::CheckedFileDialog;

  void accept() override {
    QLineEdit* box = NameBox();
    const QString typed = box == nullptr ? QString() : box->text().trimmed();
    const QString path = typed.isEmpty() ? directory().absolutePath() : Resolve(typed);
    if (!QFileInfo(path).isDir()) {
      Refuse(path + QStringLiteral("\nThe folder does not exist."));
      return;
    }
    chosen = QStringList{path};
    QDialog::accept();
  }
};

}  // namespace

bool BrowseForFolder(QWidget* owner, const std::string& title, std::string& folder) {
  std::string chosen;
  const int result = RunOnGuiThread([&] {
    FolderDialog dlg(owner);
    dlg.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::ShowDirsOnly);
    dlg.setFileMode(QFileDialog::Directory);
    // As the platform's browser: a fixed caption, the title above the folders.
    dlg.setWindowTitle(QStringLiteral("Browse For Folder"));
    if (!title.empty()) dlg.setLabelText(QFileDialog::LookIn, ToQtPath(title));
    const QString start = ToQtPath(folder);
    const QFileInfo info(start);
    if (!start.isEmpty() && info.isDir()) {
      // The folder is selected in its parent, so OK answers it.
      const QDir dir(info.absoluteFilePath());
      if (dir.isRoot()) {
        dlg.setDirectory(dir);
      } else {
        dlg.setDirectory(QFileInfo(dir.absolutePath()).absolutePath());
        dlg.selectFile(dir.dirName());
      }
    } else {
      dlg.setDirectory(QDir::currentPath());
    }
    if (dlg.Run("folderdialog", {}) != QDialog::Accepted || dlg.chosen.isEmpty()) return IDCANCEL;
    chosen = WithSlash(QDir::cleanPath(dlg.chosen.front()));
    return IDOK;
  });
  if (result != IDOK) return false;
  folder = chosen;
  return true;
}

}  // namespace kyr::afx
