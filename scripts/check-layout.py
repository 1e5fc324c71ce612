#!/usr/bin/env python3
"""Checks the layering rules of the source tree.

    check-layout.py [--src DIR] [--quiet]

Reads the kyr_library() calls of every CMakeLists.txt below DIR (default: the
src/ folder beside this script's folder), and the target_link_libraries() of
folders that build a program or tool of their own, then checks every source
file:

  layering  a file includes only headers of its own library and of the kyr_
            libraries that library links (DEPENDS and PRIVATE_DEPENDS,
            transitively); ui/ files also their UI_DEPENDS and
            UI_PRIVATE_DEPENDS, test files their TEST_DEPENDS and the
            shared test support under testing/.
  public    a library header (.h) includes only headers of the library's
            public dependencies (DEPENDS, and what they link publicly), never
            those of a PRIVATE_DEPENDS library or package: what a header
            includes reaches every user of the library.
  widgets   no QtWidgets header outside ui/, platform/ and main/.
  detail    no include of the detail/ folder of another library.
  abort     no assert, abort, exit (nor Q_ASSERT, qFatal) in library code;
            tests, main/ and tools may use them.

Each violation is printed as "file:line: rule: text"; the exit status is 1
when there is any, 2 when the tree cannot be read. Python 3 standard library
only, so that the check runs wherever the build does.
"""

import argparse
import bisect
import os
import re
import sys

# Class headers of QtWidgets (Qt 5.15), QtOpenGL and the print dialogs: the
# toolkit headers that need a display. Lower-case "<qwidget.h>" forms and
# "<QtWidgets/...>" are matched as well.
WIDGET_HEADERS = frozenset("""
QAbstractButton QAbstractGraphicsShapeItem QAbstractItemDelegate QAbstractItemView
QAbstractScrollArea QAbstractSlider QAbstractSpinBox QAccessibleWidget QAction QActionGroup
QApplication QBoxLayout QButtonGroup QCalendarWidget QCheckBox QColorDialog QColormap QColumnView
QComboBox QCommandLinkButton QCommonStyle QCompleter QDataWidgetMapper QDateEdit QDateTimeEdit
QDesktopWidget QDial QDialog QDialogButtonBox QDirModel QDockWidget QDoubleSpinBox QErrorMessage
QFileDialog QFileIconProvider QFileSystemModel QFocusFrame QFontComboBox QFontDialog QFormLayout
QFrame QGesture QGestureEvent QGestureRecognizer QGraphicsAnchor QGraphicsAnchorLayout
QGraphicsBlurEffect QGraphicsColorizeEffect QGraphicsDropShadowEffect QGraphicsEffect
QGraphicsEllipseItem QGraphicsGridLayout QGraphicsItem QGraphicsItemAnimation QGraphicsItemGroup
QGraphicsLayout QGraphicsLayoutItem QGraphicsLineItem QGraphicsLinearLayout QGraphicsObject
QGraphicsOpacityEffect QGraphicsPathItem QGraphicsPixmapItem QGraphicsPolygonItem
QGraphicsProxyWidget QGraphicsRectItem QGraphicsRotation QGraphicsScale QGraphicsScene
QGraphicsSceneContextMenuEvent QGraphicsSceneDragDropEvent QGraphicsSceneEvent
QGraphicsSceneHelpEvent QGraphicsSceneHoverEvent QGraphicsSceneMouseEvent QGraphicsSceneMoveEvent
QGraphicsSceneResizeEvent QGraphicsSceneWheelEvent QGraphicsSimpleTextItem QGraphicsTextItem
QGraphicsTransform QGraphicsView QGraphicsWidget QGridLayout QGroupBox QHBoxLayout QHeaderView
QInputDialog QItemDelegate QItemEditorCreator QItemEditorCreatorBase QItemEditorFactory
QKeyEventTransition QKeySequenceEdit QLCDNumber QLabel QLayout QLayoutItem QLineEdit QListView
QListWidget QListWidgetItem QMacCocoaViewContainer QMacNativeWidget QMainWindow QMdiArea
QMdiSubWindow QMenu QMenuBar QMessageBox QMouseEventTransition QOpenGLWidget QPanGesture
QPinchGesture QPlainTextDocumentLayout QPlainTextEdit QProgressBar QProgressDialog QProxyStyle
QPushButton QRadioButton QRubberBand QScrollArea QScrollBar QScroller QScrollerProperties
QShortcut QSizeGrip QSizePolicy QSlider QSpacerItem QSpinBox QSplashScreen QSplitter
QSplitterHandle QStackedLayout QStackedWidget QStandardItemEditorCreator QStatusBar QStyle
QStyleFactory QStyleHintReturn QStyleHintReturnMask QStyleHintReturnVariant QStyleOption
QStyleOptionButton QStyleOptionComboBox QStyleOptionComplex QStyleOptionDockWidget
QStyleOptionFocusRect QStyleOptionFrame QStyleOptionGraphicsItem QStyleOptionGroupBox
QStyleOptionHeader QStyleOptionMenuItem QStyleOptionProgressBar QStyleOptionRubberBand
QStyleOptionSizeGrip QStyleOptionSlider QStyleOptionSpinBox QStyleOptionTab
QStyleOptionTabBarBase QStyleOptionTabWidgetFrame QStyleOptionTitleBar QStyleOptionToolBar
QStyleOptionToolBox QStyleOptionToolButton QStyleOptionViewItem QStylePainter QStylePlugin
QStyledItemDelegate QSwipeGesture QSystemTrayIcon QTabBar QTabWidget QTableView QTableWidget
QTableWidgetItem QTableWidgetSelectionRange QTapAndHoldGesture QTapGesture QTextBrowser QTextEdit
QTileRules QTimeEdit QToolBar QToolBox QToolButton QToolTip QTreeView QTreeWidget QTreeWidgetItem
QTreeWidgetItemIterator QUndoCommand QUndoGroup QUndoStack QUndoView QVBoxLayout QWhatsThis
QWidget QWidgetAction QWidgetData QWidgetItem QWizard QWizardPage QtWidgets
QGLWidget QGLContext QGLFormat QtOpenGL
QPrintDialog QPrintPreviewDialog QPrintPreviewWidget QPageSetupDialog QAbstractPrintDialog
QtPrintSupport
""".split())
WIDGET_HEADERS_LOWER = frozenset(h.lower() + ".h" for h in WIDGET_HEADERS)
WIDGET_MODULE_PREFIXES = ("QtWidgets/", "QtOpenGL/", "QtPrintSupport/")

# Where widgets may be used: window code, the platform layers and the program.
WIDGET_FOLDERS = ("platform/", "main/")

# Calls that end the process or assert; library code throws instead.
ABORT_RE = re.compile(
    r"(?<![\w.>:])(?:(?:std\s*)?::\s*)?(assert|abort|exit|Q_ASSERT|Q_ASSERT_X|qFatal)\s*\(")
ABORT_STD_RE = re.compile(r"\bstd\s*::\s*(abort|exit)\b")

INCLUDE_RE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
GTEST_RE = re.compile(r'^\s*#\s*include\s*<(gtest|gmock)/', re.M)

# Folder of the shared test support (kyr_testing), which every test may use.
TEST_SUPPORT_PREFIX = "testing/"


# List arguments and options of kyr_library() (cmake/KyrLibrary.cmake).
LIBRARY_LISTS = ("DEPENDS", "PRIVATE_DEPENDS", "UI_DEPENDS", "UI_PRIVATE_DEPENDS", "TEST_DEPENDS",
                 "EXCLUDE", "UNITY_SKIP")
LIBRARY_OPTIONS = ("GUI_TESTS", "PCH", "TEST_SHARDS", "UI_TEST_SHARDS")
LINK_KEYWORDS = ("PUBLIC", "PRIVATE", "INTERFACE", "LINK_PUBLIC", "LINK_PRIVATE")


class Unit:
    """One library (or tool) of the tree: kyr_<folder>, kyr_<folder>_ui."""

    def __init__(self, name, folder):
        self.name = name
        self.folder = folder  # relative to src
        self.deps = set()  # kyr_ targets linked directly
        self.public = set()  # the public ones among them
        self.packages = set()  # other targets linked publicly (Qt5::Core)
        self.private_packages = set()  # other targets linked privately
        self.test_deps = set()
        self.is_tool = False

    def set_links(self, public, private):
        public = [p for p in public if p not in LINK_KEYWORDS]
        private = [p for p in private if p not in LINK_KEYWORDS]
        self.deps.update(public, private)
        self.public.update(public)
        self.packages.update(p for p in public if not p.startswith("kyr_"))
        self.private_packages.update(p for p in private if not p.startswith("kyr_"))


# Comments and literals, leftmost first. A quote after a letter or digit is
# a digit separator (1'000) or a literal prefix, not the start of a literal.
_NOISE_RE = re.compile(
    r"//[^\n]*"
    r"|/\*.*?(?:\*/|\Z)"
    r'|(?<!\w)(?:u8|u|U|L)?R"(?P<delim>[^()\\ \n]{0,16})\(.*?(?:\)(?P=delim)"|\Z)'
    r'|"(?:\\.|[^"\\\n])*"?'
    r"|(?<![\w'])'(?:\\.|[^'\\\n])*'?",
    re.S)
_NOT_NEWLINE_RE = re.compile(r"[^\n]")


def strip_code(text):
    """Blanks comments and string and character literals, keeping newlines
    and columns, so that matches are made in code only."""
    return _NOISE_RE.sub(lambda m: _NOT_NEWLINE_RE.sub(" ", m.group(0)), text)


def cmake_calls(text, command):
    """Arguments (as a list of words) of each call of a CMake command."""
    text = re.sub(r"#[^\n]*", "", text)
    calls = []
    for m in re.finditer(r"\b" + command + r"\s*\(", text):
        depth, i = 1, m.end()
        while i < len(text) and depth:
            depth += {"(": 1, ")": -1}.get(text[i], 0)
            i += 1
        calls.append(re.findall(r'"[^"]*"|[^\s()]+', text[m.end():i - 1]))
    return calls


def expand(words, variables):
    out = []
    for w in words:
        w = w.strip('"')
        m = re.fullmatch(r"\$\{(\w+)\}", w)
        if m:
            out.extend(variables.get(m.group(1), ()))
        else:
            out.append(w)
    return out


def target_name(folder):
    return "kyr_" + folder.replace("/", "_")


def read_build(src):
    """Units of the tree from its CMakeLists.txt files: a dict by target
    name, and the folders (relative to src) of each kyr_library with the
    subfolders it excludes."""
    units = {}
    libraries = {}  # folder -> excluded subfolders
    links = []  # (target, [items]) from target_link_libraries
    tools = {}  # folder -> set of targets it declares
    for root, dirs, files in os.walk(src):
        dirs.sort()
        if "CMakeLists.txt" not in files:
            continue
        folder = os.path.relpath(root, src).replace(os.sep, "/")
        with open(os.path.join(root, "CMakeLists.txt"), encoding="utf-8", errors="replace") as f:
            text = f.read()
        variables = {}
        for args in cmake_calls(text, "set"):
            if args:
                variables.setdefault(args[0], []).extend(a.strip('"') for a in args[1:])
        for args in cmake_calls(text, "kyr_library"):
            args = expand(args, variables)
            if not args:
                continue
            lib_folder = args[0]
            sections = {k: [] for k in LIBRARY_LISTS}
            current = None
            for a in args[1:]:
                if a in sections:
                    current = a
                elif a in LIBRARY_OPTIONS:
                    current = None
                elif current:
                    sections[current].append(a)
            libraries[lib_folder] = sections["EXCLUDE"]
            name = target_name(lib_folder)
            core = units.setdefault(name, Unit(name, lib_folder))
            core.set_links(sections["DEPENDS"], sections["PRIVATE_DEPENDS"])
            core.test_deps.update(sections["TEST_DEPENDS"])
            ui = units.setdefault(name + "_ui", Unit(name + "_ui", lib_folder + "/ui"))
            ui.set_links([name] + sections["UI_DEPENDS"], sections["UI_PRIVATE_DEPENDS"])
            ui.test_deps.update(sections["TEST_DEPENDS"])
        declared = set()
        for command in ("add_library", "add_executable"):
            for args in cmake_calls(text, command):
                if args and not args[0].startswith("${"):
                    declared.add(args[0])
        if declared:
            tools[folder] = declared
        for args in cmake_calls(text, "target_link_libraries"):
            args = expand(args, variables)
            if args:
                links.append((args[0], args[1:]))
    # Folders that build targets of their own without kyr_library (the
    # program, code generators) are units named after their folder.
    for folder, declared in tools.items():
        if folder in libraries:
            continue
        name = "tool:" + folder
        unit = units.setdefault(name, Unit(name, folder))
        unit.is_tool = True
        unit.targets = declared
    for target, items in links:
        owner = None
        if target in units:
            owner = units[target]
        elif target.endswith("_tests") and target[:-6] in units:
            units[target[:-6]].test_deps.update(items)
            continue
        else:
            for unit in units.values():
                if unit.is_tool and target in unit.targets:
                    owner = unit
        if owner:
            # A program's or tool's headers are included by nobody else.
            owner.set_links(items, [])
    for unit in units.values():
        unit.deps = {d for d in unit.deps if d.startswith("kyr_")}
        unit.public = {d for d in unit.public if d.startswith("kyr_")}
        unit.test_deps = {d for d in unit.test_deps if d.startswith("kyr_")}
        # Targets a tool declares itself (kyr_rc_core) are part of it.
        if unit.is_tool:
            unit.deps -= unit.targets
            unit.public -= unit.targets
    return units, libraries


def closure(units, names, public_only=False):
    seen = set()
    stack = list(names)
    while stack:
        name = stack.pop()
        if name in seen:
            continue
        seen.add(name)
        unit = units.get(name)
        if unit:
            stack.extend(unit.public if public_only else unit.deps)
    return seen


class Tree:
    def __init__(self, src):
        self.src = src
        self.units, self.libraries = read_build(src)
        # Longest folders first, so that core/base wins over core.
        self.library_folders = sorted(self.libraries, key=len, reverse=True)
        self.tool_folders = sorted((u.folder for u in self.units.values() if u.is_tool),
                                   key=len, reverse=True)
        self._allowed = {}
        self.top_folders = {d for d in os.listdir(src) if os.path.isdir(os.path.join(src, d))}

    def owner(self, rel):
        """The unit name that a file (path relative to src) belongs to, or
        None for a file outside every library."""
        best_tool = next((t for t in self.tool_folders if rel.startswith(t + "/")), None)
        for folder in self.library_folders:
            if not rel.startswith(folder + "/"):
                continue
            if best_tool and len(best_tool) > len(folder):
                return "tool:" + best_tool
            inner = rel[len(folder) + 1:]
            if any(inner.startswith(ex + "/") for ex in self.libraries[folder]):
                continue
            name = target_name(folder)
            return name + "_ui" if inner.startswith("ui/") else name
        return "tool:" + best_tool if best_tool else None

    def public_allowed(self, name):
        """Units whose headers a header of unit name may include."""
        key = (name, "public")
        if key not in self._allowed:
            self._allowed[key] = closure(self.units, {name}, public_only=True)
        return self._allowed[key]

    def public_packages(self, name):
        found = set()
        for unit in self.public_allowed(name):
            if unit in self.units:
                found |= self.units[unit].packages
        return found

    def allowed(self, name, test):
        key = (name, test)
        if key not in self._allowed:
            unit = self.units[name]
            roots = {name} | unit.deps | (unit.test_deps if test else set())
            self._allowed[key] = closure(self.units, roots)
        return self._allowed[key]


def is_test_file(rel, text):
    base = os.path.basename(rel)
    if base.endswith("_test.cpp") or base == "test_main.cpp":
        return True
    # A header that pulls in GoogleTest is test support of its library.
    return base.endswith(".h") and GTEST_RE.search(text) is not None


DIRECTIVE_RE = re.compile(r"^[ \t]*#[ \t]*(\w+)(.*)$", re.M)
# Cheap test whether a file needs its comments and literals blanked at all.
ABORT_WORDS_RE = re.compile(r"assert|abort|exit|Q_ASSERT|qFatal")


def check_file(tree, path, rel, report):
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    owner = tree.owner(rel)
    test = is_test_file(rel, text)
    # Code of a folder that no CMakeLists.txt builds yet counts as library code.
    library_code = not (test or (owner or "").startswith("tool:") or rel.startswith("main/"))
    # Only a block comment can hide an include line; only a file that names
    # one of the calls needs its comments and literals removed for them.
    if "/*" in text or (library_code and ABORT_WORDS_RE.search(text)):
        code = strip_code(text)
    else:
        code = text
    lines = text.split("\n")
    starts = [0]
    starts.extend(m.end() for m in re.finditer("\n", code))
    widgets_ok = rel.startswith(WIDGET_FOLDERS) or rel.startswith("ui/") or "/ui/" in rel
    # Headers of a library reach its users, so they keep to its public links.
    public_header = (rel.endswith((".h", ".hpp")) and not test and owner is not None
                     and not owner.startswith("tool:"))
    here = os.path.dirname(rel)

    def say(number, rule, detail=""):
        report("%s:%d: %s: %s%s" % (rel, number, rule, lines[number - 1].strip(), detail))

    # Preprocessor pass: includes, and the ranges that "#if 0" leaves out.
    skipped = []  # (start offset, end offset)
    depth = 0
    skip_from = None
    for m in DIRECTIVE_RE.finditer(code):
        word = m.group(1)
        if word in ("if", "ifdef", "ifndef"):
            depth += 1
            if skip_from is None and word == "if" and re.match(r"\s*0\b", m.group(2)):
                skip_from, skip_depth = m.start(), depth
        elif word in ("else", "elif", "endif"):
            if skip_from is not None and depth == skip_depth:
                skipped.append((skip_from, m.start()))
                skip_from = None
            if word == "endif":
                depth -= 1
        elif word == "include" and skip_from is None:
            number = bisect.bisect_right(starts, m.start())
            inc = INCLUDE_RE.match(lines[number - 1])
            if inc:
                check_include(tree, here, owner, test, widgets_ok, public_header, inc, number,
                              say)
    if skip_from is not None:
        skipped.append((skip_from, len(code)))

    if not library_code or code is text:
        return
    reported = set()
    for regex in (ABORT_RE, ABORT_STD_RE):
        for m in regex.finditer(code):
            if any(a <= m.start() < b for a, b in skipped):
                continue
            number = bisect.bisect_right(starts, m.start())
            if number in reported:
                continue
            if regex is ABORT_RE and is_declaration(code[starts[number - 1]:m.start()]):
                continue
            reported.add(number)
            say(number, "abort")


def is_declaration(before):
    """True when the text before a match makes it the name in a declaration
    ("void exit(int);", "bool abort() override", "Foo* abort()") rather than
    a call: it ends in a type name, with "*" or "&" written against it as
    the house style does, not in an operator, a bracket or a keyword."""
    word = re.search(r"(\w+)[*&]*\s*$", before)
    return bool(word) and word.group(1) not in (
        "return", "else", "do", "throw", "case", "co_return", "co_yield")


def check_include(tree, here, owner, test, widgets_ok, public_header, m, number, say):
    kind, name = m.group(1), m.group(2).strip()
    if not widgets_ok and is_widget_header(name):
        say(number, "widgets")
    if kind == "<":
        if public_header:
            check_package_include(tree, owner, name, number, say)
        return
    # A quoted name is looked for beside the including file first, then
    # from src/, as the compiler does.
    local = os.path.normpath(os.path.join(here, name)).replace(os.sep, "/")
    if not local.startswith("../") and os.path.exists(os.path.join(tree.src, local)):
        target = local
    elif name.split("/")[0] in tree.top_folders:
        target = name  # may be generated at build time (resource ids)
    else:
        return  # generated beside the file (moc output) or outside src
    target_owner = tree.owner(target)
    if target_owner is None or target_owner == owner:
        return
    if "/detail/" in "/" + target:
        say(number, "detail", "  (detail of %s)" % target_owner)
        return
    if owner is None:
        return
    if test and target.startswith(TEST_SUPPORT_PREFIX):
        return
    if target_owner not in tree.allowed(owner, test):
        what = owner + "_tests" if test else owner
        say(number, "layering", "  (%s does not link %s)" % (what, target_owner))
    elif public_header and target_owner not in tree.public_allowed(owner):
        say(number, "public", "  (%s links %s privately)" % (owner, target_owner))


# Packages whose headers can be told by their names: the first pattern that
# matches a header names the targets that bring it.
PACKAGE_HEADERS = (
    (re.compile(r"vtk\w*\.h$"), ("VTK::",)),
    (re.compile(r"(hdf5\.h|H5\w*\.h)$"), ("HDF5::",)),
    (re.compile(r"zlib\.h$"), ("ZLIB::",)),
    (re.compile(r"boost/log/"), ("Boost::log",)),
    (re.compile(r"boost/thread"), ("Boost::thread",)),
    (re.compile(r"boost/filesystem"), ("Boost::filesystem",)),
    (re.compile(r"boost/date_time/"), ("Boost::date_time",)),
    (re.compile(r"(QtTest/|QTest$|QSignalSpy$)"), ("Qt5::Test",)),
    (re.compile(r"(QtWidgets/|QtOpenGL/|QtPrintSupport/)"), ("Qt5::Widgets",)),
    (re.compile(r"(Qt\w+/)?Q[A-Z]\w*(\.h)?$"), ("Qt5::",)),
)


def package_targets(name):
    if is_widget_header(name):
        return ("Qt5::Widgets",)
    for regex, targets in PACKAGE_HEADERS:
        if regex.match(name):
            return targets
    return None


def check_package_include(tree, owner, name, number, say):
    """A library header must not include a package that comes to its
    library only through a private link."""
    targets = package_targets(name)
    if not targets:
        return

    def brings(linked):
        return [t for t in linked if any(t.startswith(p) for p in targets)]

    if brings(tree.public_packages(owner)):
        return
    # Linked privately by the library itself or by one of its dependencies:
    # the package's flags and include folders do not reach this header's
    # users.
    for unit in sorted(closure(tree.units, {owner})):
        private = brings(tree.units[unit].private_packages) if unit in tree.units else []
        if private:
            say(number, "public", "  (%s links %s privately)" % (unit, private[0]))
            return


def is_widget_header(name):
    if name.startswith(WIDGET_MODULE_PREFIXES):
        return True
    return name in WIDGET_HEADERS or name in WIDGET_HEADERS_LOWER


def main(argv=None):
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--src", default=os.path.join(os.path.dirname(here), "src"),
                        help="source folder to check (default: src/ of the checkout)")
    parser.add_argument("--quiet", action="store_true", help="print the count only")
    args = parser.parse_args(argv)
    src = os.path.abspath(args.src)
    if not os.path.isdir(src):
        print("check-layout: no folder %s" % src, file=sys.stderr)
        return 2
    tree = Tree(src)
    if not tree.libraries:
        print("check-layout: no kyr_library() below %s" % src, file=sys.stderr)
        return 2
    found = []
    for root, dirs, files in os.walk(src):
        dirs.sort()
        for f in sorted(files):
            if f.endswith((".h", ".hpp", ".cpp", ".cc", ".inl")):
                path = os.path.join(root, f)
                rel = os.path.relpath(path, src).replace(os.sep, "/")
                check_file(tree, path, rel, found.append)
    prefix = os.path.relpath(src).replace(os.sep, "/") + "/"
    if prefix.startswith("../"):
        prefix = src + "/"

    def order(line):
        name, number = line.split(":", 2)[:2]
        return name, int(number)

    found.sort(key=order)
    if not args.quiet:
        for line in found:
            print(prefix + line)
    counts = {}
    for line in found:
        rule = line.split(": ", 2)[1]
        counts[rule] = counts.get(rule, 0) + 1
    summary = ", ".join("%s %d" % kv for kv in sorted(counts.items()))
    print("check-layout: %d violation%s%s" % (len(found), "" if len(found) == 1 else "s",
                                             " (" + summary + ")" if summary else ""),
          file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
