// Window DCs: drawing outside paints lands on the window's surface and asks
// for a copy to the screen only; paints draw within the update region.

#include "platform/gdi/CDC.h"
#include "platform/gdi/WindowSurface.h"
#include "platform/win/WinUser.h"

#include <gtest/gtest.h>

namespace {

// A window of the table only (no toolkit side), as the window layer's own
// tests make them.
class TableWindow {
 public:
  TableWindow() {
    static const bool registered = [] {
      WNDCLASS wc{};
      wc.lpfnWndProc = DefWindowProc;
      wc.lpszClassName = "kyrgditestwindow";
      wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_WINDOW + 1));
      return RegisterClass(&wc) != 0;
    }();
    EXPECT_TRUE(registered);
    hwnd = CreateWindowEx(0, "kyrgditestwindow", "", WS_OVERLAPPED, 0, 0, 64, 48, nullptr, nullptr,
                          nullptr, nullptr);
  }
  ~TableWindow() {
    DestroyWindow(hwnd);
    kyr::gdi::DropWindowSurface(hwnd);
  }
  HWND GetSafeHwnd() const { return hwnd; }
  HWND hwnd = nullptr;
};

QSize ClientSize(HWND hwnd) {
  RECT r{};
  GetClientRect(hwnd, &r);
  return QSize(r.right - r.left, r.bottom - r.top);
}

TEST(WindowDc, DrawingOutsideAPaintLandsOnTheSurface) {
  TableWindow window;
  ASSERT_NE(window.hwnd, nullptr);
  {
    CClientDC dc(&window);
    ASSERT_NE(dc.m_hDC, nullptr);
    EXPECT_EQ(dc.GetWindowHandle(), window.hwnd);
    dc.SetROP2(R2_NOT);
    dc.SelectStockObject(NULL_BRUSH);
    dc.Rectangle(4, 4, 20, 20);
  }
  const QImage* surface = kyr::gdi::WindowSurface(window.hwnd);
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(surface->size(), ClientSize(window.hwnd));
  EXPECT_EQ(surface->pixel(4, 4), qRgb(0, 0, 0)) << "inverted white";
  EXPECT_EQ(surface->pixel(10, 10), qRgb(255, 255, 255)) << "no brush";
  // A repaint of that area only needs the surface copied.
  EXPECT_TRUE(kyr::gdi::TakeIfDirectDrawn(window.hwnd, QRegion(4, 4, 16, 16)));
  EXPECT_FALSE(kyr::gdi::TakeIfDirectDrawn(window.hwnd, QRegion(4, 4, 16, 16))) << "taken once";
  EXPECT_FALSE(kyr::gdi::TakeIfDirectDrawn(window.hwnd, QRegion(0, 0, 64, 48)));
}

TEST(WindowDc, PaintDrawsWithinTheUpdateRegion) {
  TableWindow window;
  const QSize size = ClientSize(window.hwnd);
  {
    kyr::gdi::PaintScope scope(window.hwnd, size, QRegion(10, 10, 20, 10));
    EXPECT_FALSE(scope.Painted());
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(window.hwnd, &ps);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(ps.rcPaint.left, 10);
    EXPECT_EQ(ps.rcPaint.right, 30);
    RECT all{0, 0, size.width(), size.height()};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(dc, &all, red);
    DeleteObject(red);
    EndPaint(window.hwnd, &ps);
    EXPECT_TRUE(scope.Painted());
    EXPECT_EQ(scope.Surface().pixel(15, 15), qRgb(255, 0, 0));
    EXPECT_EQ(scope.Surface().pixel(5, 5), qRgb(255, 255, 255)) << "outside the region";
  }
  // A paint is not drawing outside paints.
  EXPECT_FALSE(kyr::gdi::TakeIfDirectDrawn(window.hwnd, QRegion(10, 10, 20, 10)));
}

TEST(WindowDc, ScreenDcAndDeadWindows) {
  CClientDC screen(nullptr);
  EXPECT_NE(screen.m_hDC, nullptr);
  EXPECT_EQ(screen.GetWindowHandle(), nullptr);
  EXPECT_EQ(screen.GetDeviceCaps(LOGPIXELSY), 96);
  HWND gone = nullptr;
  {
    TableWindow window;
    gone = window.hwnd;
  }
  EXPECT_EQ(GetDC(gone), nullptr);
}

}  // namespace
