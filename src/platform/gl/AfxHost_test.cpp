// A window of the class library gets its OpenGL surface through the
// resolver the program installs (the window's client widget): a child
// window draws, reads back what it drew, and leaves nothing alive when it
// is destroyed.

#include "platform/afx/CWnd.h"
#include "platform/gdi/WinGdi.h"
#include "platform/gl/GlHost.h"
#include "platform/gl/GlImages.h"
#include "platform/gl/WinGL.h"
#include "platform/gl/detail/TestWindow.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTest>

#include <GL/gl.h>

#include <gtest/gtest.h>

namespace {

using kyr::gl::testing::DibPixels;

TEST(AfxHost, ChildWindowOfTheClassLibraryDrawsThroughTheProgramsResolver) {
  kyr::gl::ScopedHostResolver resolver(&kyr::afx::ClientWidget);
  const kyr::gl::LiveObjects before = kyr::gl::CountLiveObjects();
  {
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, nullptr, "Graphics", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 240, 180,
                               nullptr, nullptr));
    CWnd view;
    ASSERT_TRUE(view.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, 10, 10, 120, 90, frame.m_hWnd,
                              nullptr));
    ASSERT_NE(kyr::afx::ClientWidget(view.m_hWnd), nullptr);
    EXPECT_EQ(kyr::afx::ClientWidget(nullptr), nullptr);

    HDC dc = GetDC(view.m_hWnd);
    const PIXELFORMATDESCRIPTOR pfd = kyr::gl::testing::StandardDescriptor();
    const int format = ChoosePixelFormat(dc, &pfd);
    ASSERT_GT(format, 0);
    ASSERT_TRUE(SetPixelFormat(dc, format, &pfd));
    ASSERT_TRUE(QTest::qWaitFor([dc] { return kyr::gl::SurfaceExposed(dc); }));
    HGLRC context = wglCreateContext(dc);
    ASSERT_NE(context, nullptr);
    ASSERT_TRUE(wglMakeCurrent(dc, context));
    int width = 0;
    int height = 0;
    ASSERT_TRUE(kyr::gl::SurfaceSize(dc, &width, &height));
    EXPECT_EQ(width, 120);
    EXPECT_EQ(height, 90);

    glViewport(0, 0, width, height);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glFinish();
    HBITMAP dib = kyr::gl::ReadPixelsToDib(GL_BACK, 0, 0, width, height);
    ASSERT_NE(dib, nullptr);
    DibPixels pixels(dib);  // deletes the bitmap
    EXPECT_EQ(pixels.At(width / 2, height / 2), (std::array<int, 3>{255, 0, 0}));

    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(context);
    ReleaseDC(view.m_hWnd, dc);
    view.DestroyWindow();
    frame.DestroyWindow();
    // Widgets of destroyed windows go with the event loop's deferred deletes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
  EXPECT_EQ(kyr::gl::CountLiveObjects(), before) << "surface and context released";
}

}  // namespace
