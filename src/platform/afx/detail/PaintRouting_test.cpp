// Paint routing: a toolkit paint event becomes WM_ERASEBKGND and WM_PAINT on
// the window's surface; drawing through GetDC outside a paint is copied to
// the screen without WM_PAINT.

#include "platform/afx/detail/PaintRouting.h"

#include "platform/gdi/CDC.h"
#include "platform/gdi/WindowSurface.h"
#include "platform/win/WinUser.h"

#include <QPaintEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

int g_routedPaints = 0;
int g_routedErases = 0;
bool g_routedPaintHandled = true;

LRESULT PaintRoutingTestProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ERASEBKGND) {
    ++g_routedErases;
    return 0;  // default erasing: the class brush
  }
  if (message == WM_PAINT && g_routedPaintHandled) {
    ++g_routedPaints;
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(hwnd, &ps);
    RECT r{10, 10, 30, 20};
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    FillRect(dc, &r, blue);
    DeleteObject(blue);
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

// A widget that paints through the window's messages, as the window layer's
// widgets of registered classes do.
class PaintRoutingTestWidget : public QWidget {
 public:
  explicit PaintRoutingTestWidget(HWND hwnd) : hwnd_(hwnd) { resize(64, 48); }
  bool routed = false;

 protected:
  void paintEvent(QPaintEvent* event) override {
    routed = kyr::afx::detail::RoutePaintEvent(hwnd_, this, event);
    if (!routed) QWidget::paintEvent(event);
  }

 private:
  HWND hwnd_;
};

class PaintRouting : public ::testing::Test {
 protected:
  void SetUp() override {
    static const bool registered = [] {
      WNDCLASS wc{};
      wc.lpfnWndProc = PaintRoutingTestProc;
      wc.lpszClassName = "kyrpaintroutingtest";
      wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_BTNFACE + 1));
      return RegisterClass(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
    hwnd = CreateWindowEx(0, "kyrpaintroutingtest", "", WS_POPUP, 0, 0, 64, 48, nullptr, nullptr,
                          nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
    g_routedPaints = 0;
    g_routedErases = 0;
    g_routedPaintHandled = true;
  }
  void TearDown() override {
    DestroyWindow(hwnd);
    kyr::gdi::DropWindowSurface(hwnd);
  }
  HWND hwnd = nullptr;
};

TEST_F(PaintRouting, PaintEventSendsEraseAndPaintAndShowsTheResult) {
  PaintRoutingTestWidget widget(hwnd);
  const QImage shown = widget.grab().toImage();
  EXPECT_TRUE(widget.routed);
  EXPECT_EQ(g_routedErases, 1);
  EXPECT_EQ(g_routedPaints, 1);
  EXPECT_EQ(shown.pixel(15, 15), qRgb(0, 0, 255));
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  EXPECT_EQ(shown.pixel(2, 2), qRgb(GetRValue(face), GetGValue(face), GetBValue(face)))
      << "erased with the class brush";
}

TEST_F(PaintRouting, WindowsThatDoNotPaintLeaveTheEventToTheWidget) {
  g_routedPaintHandled = false;
  PaintRoutingTestWidget widget(hwnd);
  widget.grab();
  EXPECT_FALSE(widget.routed);
}

TEST_F(PaintRouting, DirectDrawingIsCopiedWithoutWmPaint) {
  PaintRoutingTestWidget widget(hwnd);
  widget.grab();
  ASSERT_EQ(g_routedPaints, 1);
  HDC dc = GetDC(hwnd);
  ASSERT_NE(dc, nullptr);
  SetROP2(dc, R2_NOT);
  SelectObject(dc, GetStockObject(NULL_BRUSH));
  Rectangle(dc, 40, 30, 50, 40);
  ReleaseDC(hwnd, dc);
  // The repaint the release asked for, as the toolkit delivers it.
  const QImage shown = widget.grab(QRect(40, 30, 10, 10)).toImage();
  EXPECT_TRUE(widget.routed);
  EXPECT_EQ(g_routedPaints, 1) << "no WM_PAINT for direct drawing";
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const QRgb inverted = qRgb(255 - GetRValue(face), 255 - GetGValue(face), 255 - GetBValue(face));
  EXPECT_EQ(shown.pixel(0, 0), inverted);
  EXPECT_EQ(shown.pixel(5, 5), qRgb(GetRValue(face), GetGValue(face), GetBValue(face)));
}

}  // namespace
