#pragma once
// Test driver for modal loops. A test installs scripts; each modal loop that
// starts (CDialog::DoModal, a message box, a file or folder dialog) takes the
// next script and runs it against the window that is up, acting as a user
// would: typing text, ticking boxes, choosing items, pressing buttons by
// control id. Outside a test (no ModalDriver::Scope alive) nothing happens.
//
// Whoever runs a modal loop calls ModalDriver::ModalLoopStarted once the
// window is shown and initialised and its loop is idle for the first time
// (so that messages posted during initialisation have been handled). The
// call returns after the script; when the script closed the window, the loop
// ends as it would after a user's click. A script that leaves its window open,
// and a modal loop that starts with no script queued, are recorded as
// failures and the window is closed with IDCANCEL, so a test never hangs.
//
// Typical use:
//   kyr::afx::ModalDriver::Scope driver;
//   driver.Push([](kyr::afx::ModalContext& box) {
//     box.SetText(1001, "12.5");
//     box.PressButton(IDOK);
//   });
//   int result = dlg.DoModal();
//   EXPECT_TRUE(driver.Finish().empty());

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace kyr::afx {

// Dynamic property of a control widget that carries its control id; the
// generic context finds controls by it.
inline constexpr const char* kControlIdProperty = "kyrControlId";

// What a script can do with the modal window that is up. Texts are
// Windows-1252. Operations on a missing or disabled control answer false.
class ModalContext {
 public:
  virtual ~ModalContext() = default;

  // "dialog", "messagebox", "filedialog" or "folderdialog".
  virtual std::string Kind() const = 0;
  virtual std::string Caption() const = 0;
  virtual bool HasControl(int id) const = 0;
  // The control's widget (null when missing), for checks a test may want.
  virtual QWidget* Control(int id) const = 0;
  virtual bool IsEnabled(int id) const = 0;
  virtual std::string GetText(int id) const = 0;
  // Types the text into the control (replacing what was there).
  virtual bool SetText(int id, const std::string& text) = 0;
  // Check state of a check box or radio button: 0, 1, 2 (indeterminate);
  // -1 when the control is not one.
  virtual int GetCheck(int id) const = 0;
  // Clicks the box until it shows `state`.
  virtual bool SetCheck(int id, int state) = 0;
  // Chooses an item of a combo box or list box by index, or by its text.
  virtual bool ChooseItem(int id, int index) = 0;
  virtual bool ChooseItemText(int id, const std::string& text) = 0;
  // Index of the chosen item, -1 when none.
  virtual int GetChosenItem(int id) const = 0;
  virtual bool PressButton(int id) = 0;
  // The Escape key, as a user would press it.
  virtual void PressEscape() = 0;
  virtual bool IsOpen() const = 0;
  // Ends the modal loop with `result` (the driver's way out for leftovers).
  virtual void Close(int result) = 0;
  // The window itself, for checks a test may want.
  virtual QWidget* Window() const = 0;

  // Property sheets ("propertysheet"): the pages and the one shown. Other
  // windows have no pages (count 0, index -1, false). The controls of the
  // shown page are found by id as the sheet's own are; the sheet's buttons
  // are pressed by id (IDOK, IDCANCEL, ID_APPLY_NOW, ID_WIZBACK,
  // ID_WIZNEXT, ID_WIZFINISH).
  virtual int PageCount() const { return 0; }
  virtual int ActivePage() const { return -1; }
  virtual std::string PageTitle(int /*index*/) const { return {}; }
  // Clicks the page's tab (the page being left may refuse); true when the
  // page is shown afterwards.
  virtual bool ShowPage(int /*index*/) { return false; }
  bool ShowPageTitled(const std::string& title) {
    for (int i = 0; i < PageCount(); ++i) {
      if (PageTitle(i) == title) return ShowPage(i);
    }
    return false;
  }
};

// A context over a Qt window whose controls carry kControlIdProperty (or
// are found by `findControl` when given). `endModal` ends the loop with a
// result; `isOpen` tells whether the loop still runs (default: the window
// is visible).
std::unique_ptr<ModalContext> MakeWidgetModalContext(QWidget* window, std::string kind,
                                                     std::function<void(int)> endModal,
                                                     std::function<QWidget*(int)> findControl = {},
                                                     std::function<bool()> isOpen = {});

class ModalDriver {
 public:
  using Script = std::function<void(ModalContext&)>;

  // Installs the driver for its lifetime (scopes nest). Finish, called by
  // the destructor when the test did not, closes every top-level window
  // still open and drops scripts never used, each a failure, and answers
  // all failures of the scope.
  class Scope {
   public:
    Scope();
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

    void Push(Script script) { ModalDriver::Push(std::move(script)); }
    std::vector<std::string> Failures() const { return ModalDriver::Failures(); }
    std::vector<std::string> Finish();

   private:
    bool finished_ = false;
  };

  static bool Active();
  // Queues a script for the next modal loop.
  static void Push(Script script);
  static std::size_t Pending();
  // Called by modal loops (see above). Returns false when the driver is not
  // active; otherwise runs the next script (or records a failure), makes
  // sure the window is closed afterwards, and returns true.
  static bool ModalLoopStarted(ModalContext& context);
  static std::vector<std::string> Failures();
  static void ClearFailures();
  // Closes (hides) every visible top-level widget; returns how many there
  // were. Deleting them stays with their owners.
  static int CloseOpenWindows();
  // Number of visible top-level widgets.
  static int OpenWindowCount();

  // Runs `open` (which starts a modal loop and returns its result) with
  // `script` answering it; returns what `open` returned.
  static int Run(const std::function<int()>& open, Script script);
};

}  // namespace kyr::afx
