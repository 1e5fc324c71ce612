#pragma once
// OpenGL rendering contexts on windows, under their Windows names. A window
// gets an OpenGL surface when a pixel format is set on one of its DCs; the
// surface is a native child of the window's widget that fills its client
// area, so GL_FRONT and GL_BACK are the surface's own buffers. Contexts are
// compatibility-profile contexts (fixed-function OpenGL and the renderers of
// the visualisation toolkit share them). All calls belong to the user
// interface thread.

#include "platform/gdi/WinGdi.h"
#include "platform/win/WinDef.h"

KYR_DECLARE_HANDLE(HGLRC);

using PROC = void (*)();

struct PIXELFORMATDESCRIPTOR {
  WORD nSize;
  WORD nVersion;
  DWORD dwFlags;
  BYTE iPixelType;
  BYTE cColorBits;
  BYTE cRedBits;
  BYTE cRedShift;
  BYTE cGreenBits;
  BYTE cGreenShift;
  BYTE cBlueBits;
  BYTE cBlueShift;
  BYTE cAlphaBits;
  BYTE cAlphaShift;
  BYTE cAccumBits;
  BYTE cAccumRedBits;
  BYTE cAccumGreenBits;
  BYTE cAccumBlueBits;
  BYTE cAccumAlphaBits;
  BYTE cDepthBits;
  BYTE cStencilBits;
  BYTE cAuxBuffers;
  BYTE iLayerType;
  BYTE bReserved;
  DWORD dwLayerMask;
  DWORD dwVisibleMask;
  DWORD dwDamageMask;
};
using LPPIXELFORMATDESCRIPTOR = PIXELFORMATDESCRIPTOR*;

constexpr DWORD PFD_DOUBLEBUFFER = 0x00000001;
constexpr DWORD PFD_STEREO = 0x00000002;
constexpr DWORD PFD_DRAW_TO_WINDOW = 0x00000004;
constexpr DWORD PFD_DRAW_TO_BITMAP = 0x00000008;
constexpr DWORD PFD_SUPPORT_GDI = 0x00000010;
constexpr DWORD PFD_SUPPORT_OPENGL = 0x00000020;
constexpr DWORD PFD_GENERIC_FORMAT = 0x00000040;
constexpr DWORD PFD_SWAP_EXCHANGE = 0x00000200;
constexpr DWORD PFD_SWAP_COPY = 0x00000400;
constexpr DWORD PFD_DOUBLEBUFFER_DONTCARE = 0x40000000;
constexpr DWORD PFD_STEREO_DONTCARE = 0x80000000;
constexpr DWORD PFD_DEPTH_DONTCARE = 0x20000000;
constexpr BYTE PFD_TYPE_RGBA = 0;
constexpr BYTE PFD_TYPE_COLORINDEX = 1;
constexpr BYTE PFD_MAIN_PLANE = 0;

// Multisampled formats are chosen through the ARB pixel-format entry points
// (also reachable with wglGetProcAddress). Attribute lists are pairs ended by
// 0.
constexpr int WGL_NUMBER_PIXEL_FORMATS_ARB = 0x2000;
constexpr int WGL_DRAW_TO_WINDOW_ARB = 0x2001;
constexpr int WGL_DRAW_TO_BITMAP_ARB = 0x2002;
constexpr int WGL_ACCELERATION_ARB = 0x2003;
constexpr int WGL_SUPPORT_OPENGL_ARB = 0x2010;
constexpr int WGL_DOUBLE_BUFFER_ARB = 0x2011;
constexpr int WGL_STEREO_ARB = 0x2012;
constexpr int WGL_PIXEL_TYPE_ARB = 0x2013;
constexpr int WGL_COLOR_BITS_ARB = 0x2014;
constexpr int WGL_ALPHA_BITS_ARB = 0x201B;
constexpr int WGL_DEPTH_BITS_ARB = 0x2022;
constexpr int WGL_STENCIL_BITS_ARB = 0x2023;
constexpr int WGL_FULL_ACCELERATION_ARB = 0x2027;
constexpr int WGL_TYPE_RGBA_ARB = 0x202B;
constexpr int WGL_SAMPLE_BUFFERS_ARB = 0x2041;
constexpr int WGL_SAMPLES_ARB = 0x2042;

// Pixel formats are numbered from 1. ChoosePixelFormat answers the closest
// format (0 when none supports what the descriptor requires); the flags
// PFD_DRAW_TO_WINDOW, PFD_SUPPORT_OPENGL and PFD_DOUBLEBUFFER are required
// when asked for, the bit counts are matched as closely as possible.
int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* descriptor);
// Fills `descriptor` (when not null and `bytes` covers it) and answers the
// number of formats; 0 for a format out of range.
int DescribePixelFormat(HDC dc, int format, UINT bytes, LPPIXELFORMATDESCRIPTOR descriptor);
// Gives the DC's window its OpenGL surface. A window's format is set once:
// setting another fails, setting the same again succeeds.
BOOL SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR* descriptor);
// The window's format, 0 when none is set.
int GetPixelFormat(HDC dc);

BOOL wglChoosePixelFormatARB(HDC dc, const int* intAttributes, const FLOAT* floatAttributes,
                             UINT maxFormats, int* formats, UINT* count);
BOOL wglGetPixelFormatAttribivARB(HDC dc, int format, int layer, UINT count, const int* attributes,
                                  int* values);
const char* wglGetExtensionsStringARB(HDC dc);

// A context for the DC's window (its pixel format must be set); null when
// the window has none or the system gives no context.
HGLRC wglCreateContext(HDC dc);
// Releasing the current context makes no context current.
BOOL wglDeleteContext(HGLRC context);
// Binds the context to the DC's window on this thread; (any, null) makes no
// context current. Fails for a context of another pixel format's window, and
// for a window without a surface.
BOOL wglMakeCurrent(HDC dc, HGLRC context);
HGLRC wglGetCurrentContext();
HDC wglGetCurrentDC();
// Lets `target` share display lists, textures and buffers with `source`.
// As with the system call, the target must not hold objects of its own yet
// (it must never have been made current).
BOOL wglShareLists(HGLRC source, HGLRC target);
// Entry points of the current context (null without one): extension and
// later core functions, and the wgl*ARB functions above.
PROC wglGetProcAddress(LPCSTR name);
// Shows the back buffer of the DC's window (double-buffered formats); the
// back buffer's content is undefined afterwards. Flushes single-buffered
// windows.
BOOL SwapBuffers(HDC dc);
