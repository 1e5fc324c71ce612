#include "platform/afx/CWnd.h"
#include "platform/afx/detail/TestSupport.h"

#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

namespace {

class Receiver : public CWnd {
 public:
  int posted = 0;
  std::atomic<DWORD> sentOn{0};
  std::atomic<DWORD> enabledOn{0};
  QEventLoop* loop = nullptr;

 protected:
  LRESULT OnPosted(WPARAM, LPARAM) {
    ++posted;
    if (loop) loop->quit();
    return 0;
  }
  void OnEnable(BOOL) { enabledOn = GetCurrentThreadId(); }
  LRESULT OnSent(WPARAM w, LPARAM) {
    sentOn = GetCurrentThreadId();
    return static_cast<LRESULT>(w) * 3;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Receiver, CWnd)
  ON_MESSAGE(WM_USER + 1, OnPosted)
  ON_MESSAGE(WM_USER + 2, OnSent)
  ON_WM_ENABLE()
END_MESSAGE_MAP()

// A toolkit loop of its own (a toolkit dialog, a popup menu) still delivers
// the program's posted messages and answers messages sent from workers.
TEST(ForeignLoop, PostedAndSentMessagesAreHandledInsideAToolkitLoop) {
  kyr::afx::detail::EnsureBackend();
  Receiver receiver;
  ASSERT_TRUE(
      receiver.CreateEx(0, nullptr, "Receiver", WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr));
  QEventLoop loop;
  receiver.loop = &loop;
  receiver.PostMessage(WM_USER + 1);
  QTimer::singleShot(5000, &loop, &QEventLoop::quit);  // never waits forever
  loop.exec();
  EXPECT_EQ(receiver.posted, 1);

  receiver.loop = nullptr;
  const DWORD gui = GetCurrentThreadId();
  QEventLoop second;
  auto answer = std::async(std::launch::async, [&receiver, &second] {
    const LRESULT result = ::SendMessage(receiver.m_hWnd, WM_USER + 2, 14, 0);
    QMetaObject::invokeMethod(&second, "quit", Qt::QueuedConnection);
    return result;
  });
  QTimer::singleShot(5000, &second, &QEventLoop::quit);
  second.exec();
  ASSERT_EQ(answer.wait_for(std::chrono::seconds(1)), std::future_status::ready);
  EXPECT_EQ(answer.get(), 42);
  EXPECT_EQ(receiver.sentOn.load(), gui);

  // A worker changing the window: the change is made by the window's thread.
  QEventLoop third;
  auto changed = std::async(std::launch::async, [&receiver, &third] {
    ::EnableWindow(receiver.m_hWnd, FALSE);
    ::MoveWindow(receiver.m_hWnd, 5, 6, 70, 80, TRUE);
    QMetaObject::invokeMethod(&third, "quit", Qt::QueuedConnection);
  });
  QTimer::singleShot(5000, &third, &QEventLoop::quit);
  third.exec();
  ASSERT_EQ(changed.wait_for(std::chrono::seconds(1)), std::future_status::ready);
  QWidget* widget = kyr::afx::detail::WidgetOf(receiver.m_hWnd);
  ASSERT_NE(widget, nullptr);
  EXPECT_FALSE(widget->isEnabled());
  EXPECT_EQ(widget->width(), 70);
  EXPECT_EQ(receiver.enabledOn.load(), gui);
  receiver.DestroyWindow();
  kyr::afx::testing::PumpAll();
}

}  // namespace
