// The spreadsheet at the size of a long time series: 10^6 rows x 4 columns
// in the virtual mode, the caller holding the values. Each step a user
// waits for (opening, scrolling to the end, sorting by a column, pasting
// 10^4 rows) must take well under a second, and the spreadsheet's memory
// must follow the cells on screen, not the row count.

#include "controls/ui/SpreadSheet.h"
#include "core/text/NumberText.h"
#include "platform/afx/CWinApp.h"
#include "platform/afx/CWnd.h"
#include "platform/afx/ModalDriverTestApp.h"

#include <QApplication>
#include <QCoreApplication>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 1000000;
constexpr int kCols = 4;
constexpr int kPasteRows = 10000;

std::size_t HeapInUse() { return mallinfo2().uordblks; }

void Pump() {
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  MSG probe;
  while (PeekMessage(&probe, nullptr, 0, 0, PM_NOREMOVE | PM_NOYIELD)) {
    if (probe.message == WM_QUIT) return;
    AfxPumpMessage();
  }
}

// The caller: owns the values and answers the spreadsheet's requests.
class Owner : public CWnd {
 public:
  std::vector<std::array<double, kCols>> values;

 protected:
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    auto* info = reinterpret_cast<uvo::GV_DISPINFO*>(lParam);
    const int row = info->item.row - 1;  // one fixed header row
    const int col = info->item.col;
    if (info->hdr.code == uvo::GVN_GETDISPINFO) {
      info->item.strText =
          row < 0 ? "Column " + std::to_string(col) : stNumberText(values[row][col], -1, 15, 0);
      *pResult = 0;
      return TRUE;
    }
    if (info->hdr.code == uvo::GVN_SETDISPINFO && row >= 0) {
      values[row][col] = std::atof(info->item.strText.c_str());
      *pResult = 0;
      return TRUE;
    }
    return CWnd::OnNotify(wParam, lParam, pResult);
  }
};

int CompareRows(LPARAM row1, LPARAM row2, LPARAM data) {
  const auto* owner = reinterpret_cast<const Owner*>(data);
  const double a = owner->values[row1 - 1][1];
  const double b = owner->values[row2 - 1][1];
  return a < b ? -1 : (b < a ? 1 : 0);
}

struct Fixture {
  Owner owner;
  uvo::CSpreadSheetUDAK sheet;

  Fixture() {
    owner.values.resize(kRows);
    for (int r = 0; r < kRows; ++r) {
      owner.values[r] = {static_cast<double>(r), static_cast<double>((r * 7919LL) % 100003) / 7.0,
                         r * 0.5, -r * 0.25};
    }
    owner.CreateEx(0, nullptr, "Spreadsheet bench", WS_OVERLAPPED, 0, 0, 640, 480, nullptr,
                   nullptr);
    owner.ShowWindow(SW_SHOW);
    sheet.Create(CRect(0, 0, 600, 440), &owner, 100);
    sheet.SetVirtualMode(TRUE);
    sheet.SetColumnCount(kCols);
  }
  ~Fixture() {
    sheet.DestroyWindow();
    owner.DestroyWindow();
    Pump();
  }
  void Paint() { kyr::afx::ClientWidget(sheet.m_hWnd)->repaint(); }
};

Fixture* fixture = nullptr;

void BM_OpenMillionRows(benchmark::State& state) {
  long long growth = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fixture->sheet.SetRowCount(1);
    Pump();
    const std::size_t before = HeapInUse();
    state.ResumeTiming();
    fixture->sheet.SetRowCount(kRows + 1);
    fixture->sheet.SetFixedRowCount(1);
    fixture->Paint();
    state.PauseTiming();
    growth = static_cast<long long>(HeapInUse()) - static_cast<long long>(before);
    state.ResumeTiming();
  }
  state.counters["heap_growth_kB"] = static_cast<double>(growth) / 1024.0;
}

void BM_ScrollToEnd(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    fixture->sheet.SendMessage(WM_VSCROLL, SB_TOP, 0);
    fixture->Paint();
    state.ResumeTiming();
    fixture->sheet.SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
    fixture->Paint();
  }
  if (fixture->sheet.GetVisibleNonFixedCellRange().GetMaxRow() != kRows)
    state.SkipWithError("the last row is not shown");
}

void BM_SortByColumn(benchmark::State& state) {
  long long growth = 0;
  for (auto _ : state) {
    const std::size_t before = HeapInUse();
    fixture->sheet.SortItems(&CompareRows, 1, state.iterations() % 2 == 0,
                             reinterpret_cast<LPARAM>(&fixture->owner));
    fixture->Paint();
    state.PauseTiming();
    growth = static_cast<long long>(HeapInUse()) - static_cast<long long>(before);
    state.ResumeTiming();
  }
  state.counters["heap_growth_kB"] = static_cast<double>(growth) / 1024.0;
}

void BM_Paste10kRows(benchmark::State& state) {
  std::string text;
  for (int r = 0; r < kPasteRows; ++r) {
    for (int c = 0; c < kCols; ++c)
      text += std::to_string(r * kCols + c) + (c + 1 < kCols ? "\t" : "");
    text += "\r\n";
  }
  int written = 0;
  for (auto _ : state) {
    written = fixture->sheet.PasteTextToGrid(uvo::CCellID(kRows / 2, 0), text);
    fixture->Paint();
  }
  if (written != kPasteRows * kCols) state.SkipWithError("not every cell was pasted");
  state.counters["cells"] = written;
}

BENCHMARK(BM_OpenMillionRows)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ScrollToEnd)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SortByColumn)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Paste10kRows)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  kyr::afx::testing::EnsureWindowBackend();
  benchmark::Initialize(&argc, argv);
  {
    Fixture shared;
    fixture = &shared;
    benchmark::RunSpecifiedBenchmarks();
    fixture = nullptr;
  }
  benchmark::Shutdown();
  return 0;
}
