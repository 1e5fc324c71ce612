#pragma once
// Showing a model's input or output file as text in an outside program of
// the user's choice. The program that the desktop opens a file type with is
// its XDG MIME default (`xdg-mime query default`); the program stays
// remembered in the profile ("Generals", "DefEd"), and `xdg-open` is always
// offered last. The program gets the file name as one argument, never
// through a shell.

#include <string>
#include <vector>

#include "controls/ui/BasicControls.h"
#include "controls/ui/DialogUDAK.h"

namespace uvo {

// A program that can show text files: its command (a program path, maybe
// with arguments of its own) and the desktop's name for it (may be empty).
struct TextEditorProgram {
  std::string path;
  std::string description;
};

// The desktop's default program for files with the extension (".txt"): the
// extension's MIME type, its default application entry and that entry's
// command and name. Empty when there is none or the xdg tool is missing.
TextEditorProgram gnFindExtensionProgram(const std::string& extension);

// Whether two program commands name the same program (blanks around them
// and the letter case of a program without folder do not count).
bool gnSameProgram(const std::string& a, const std::string& b);

// The extensions whose default programs are offered, in order.
const std::vector<std::string>& gnTextEditorExtensions();

// The last resort: the desktop opener.
inline constexpr const char* kDesktopOpener = "xdg-open";

class CDialogChooseTextEditor : public CDialogUDAK {
 public:
  CDialogChooseTextEditor(const std::string& fileName, const std::string& editorPath,
                          CWnd* parent = nullptr);

  std::string editorPath;
  BOOL neverAsk = FALSE;
  std::vector<std::string> editorPaths;  // the program of each list entry
  std::string fileName;

  // Rebuilds the list: the extensions' programs (each once), the desktop
  // opener and the current program when none of them is it; selects the
  // current program (the first entry when there is none).
  void FillEditorList();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnFindOther();
  DECLARE_MESSAGE_MAP()

 private:
  CButtonUDAK m_findOther;
  CComboBoxUDAK m_programs;
  CStaticUDAK m_fileLabel;
};

}  // namespace uvo

// Shows the file (asked for when `file` is empty) in the remembered program,
// or in one the user chooses when `*askAgain` is true or none is
// remembered; afterwards `*askAgain` is false when the user ticked "Never
// ask this again". True when the program was started; false when the user
// cancelled or the program could not be started (the user is told).
bool guViewFileInTextEditor(std::string file, bool* askAgain);
