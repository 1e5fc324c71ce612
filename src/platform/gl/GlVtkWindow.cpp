#include "platform/gl/GlVtkWindow.h"

#include "platform/gl/GlHost.h"
#include "platform/gl/detail/Counts.h"

#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFunctions>

#include <vtkCallbackCommand.h>
#include <vtkCommand.h>
#include <vtkGenericOpenGLRenderWindow.h>
#include <vtkOpenGLState.h>
#include <vtkRenderer.h>
#include <vtkRendererCollection.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <vector>

namespace kyr::gl {

// ---------------------------------------------------------------------------
// ScopedGlState
// ---------------------------------------------------------------------------

struct ScopedGlState::Saved {
  QOpenGLContext* context = nullptr;
  GLint program = 0;
  GLint vertexArray = 0;
  GLint arrayBuffer = 0;
  GLint packBuffer = 0;
  GLint unpackBuffer = 0;
  GLint drawFramebuffer = 0;
  GLint readFramebuffer = 0;
  GLint activeTexture = GL_TEXTURE0;
  GLint clientActiveTexture = GL_TEXTURE0;
  GLint matrixMode = GL_MODELVIEW;
};

ScopedGlState::ScopedGlState() : saved_(new Saved) {
  saved_->context = QOpenGLContext::currentContext();
  if (!saved_->context) return;
  glGetIntegerv(GL_CURRENT_PROGRAM, &saved_->program);
  glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &saved_->vertexArray);
  glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &saved_->arrayBuffer);
  glGetIntegerv(GL_PIXEL_PACK_BUFFER_BINDING, &saved_->packBuffer);
  glGetIntegerv(GL_PIXEL_UNPACK_BUFFER_BINDING, &saved_->unpackBuffer);
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &saved_->drawFramebuffer);
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &saved_->readFramebuffer);
  glGetIntegerv(GL_ACTIVE_TEXTURE, &saved_->activeTexture);
  glGetIntegerv(GL_CLIENT_ACTIVE_TEXTURE, &saved_->clientActiveTexture);
  glGetIntegerv(GL_MATRIX_MODE, &saved_->matrixMode);
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
  for (GLenum mode : {GL_PROJECTION, GL_TEXTURE, GL_MODELVIEW}) {
    glMatrixMode(mode);
    glPushMatrix();
  }
}

ScopedGlState::~ScopedGlState() {
  QOpenGLContext* context = QOpenGLContext::currentContext();
  if (saved_->context && context == saved_->context) {
    QOpenGLExtraFunctions* f = context->extraFunctions();
    f->glUseProgram(static_cast<GLuint>(saved_->program));
    f->glBindVertexArray(static_cast<GLuint>(saved_->vertexArray));
    f->glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(saved_->arrayBuffer));
    f->glBindBuffer(GL_PIXEL_PACK_BUFFER, static_cast<GLuint>(saved_->packBuffer));
    f->glBindBuffer(GL_PIXEL_UNPACK_BUFFER, static_cast<GLuint>(saved_->unpackBuffer));
    f->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(saved_->drawFramebuffer));
    f->glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(saved_->readFramebuffer));
    for (GLenum mode : {GL_PROJECTION, GL_TEXTURE, GL_MODELVIEW}) {
      glMatrixMode(mode);
      glPopMatrix();
    }
    // The attribute stacks hold the texture unit's own state; the unit
    // selection is part of it too.
    glPopClientAttrib();
    glPopAttrib();
    f->glActiveTexture(static_cast<GLenum>(saved_->activeTexture));
    glMatrixMode(static_cast<GLenum>(saved_->matrixMode));
  }
  delete saved_;
}

// ---------------------------------------------------------------------------
// GlVtkWindow
// ---------------------------------------------------------------------------

namespace {

struct Binding {
  HDC dc;
  HGLRC context;
};

void OnMakeCurrent(vtkObject*, unsigned long, void* clientData, void*) {
  auto* b = static_cast<Binding*>(clientData);
  if (!ToolkitContext(b->context)) {
    // The context went: whatever the toolkit still frees must not reach
    // another context's objects of the same names.
    wglMakeCurrent(nullptr, nullptr);
    return;
  }
  if (wglGetCurrentContext() != b->context) wglMakeCurrent(b->dc, b->context);
}

void OnIsCurrent(vtkObject*, unsigned long, void* clientData, void* callData) {
  auto* b = static_cast<Binding*>(clientData);
  *static_cast<bool*>(callData) = wglGetCurrentContext() == b->context;
}

}  // namespace

GlVtkWindow::GlVtkWindow(HDC dc, HGLRC context) : dc_(dc), context_(context) {
  window_ = vtkGenericOpenGLRenderWindow::New();
  detail::CountRenderWindow(1);
  auto* binding = new Binding{dc, context};
  auto addObserver = [&](unsigned long event, void (*fn)(vtkObject*, unsigned long, void*, void*),
                         bool owner) {
    vtkCallbackCommand* command = vtkCallbackCommand::New();
    command->SetCallback(fn);
    command->SetClientData(binding);
    if (owner) {
      command->SetClientDataDeleteCallback([](void* data) { delete static_cast<Binding*>(data); });
    }
    const unsigned long tag = window_->AddObserver(event, command);
    command->Delete();
    return tag;
  };
  observers_[0] = addObserver(vtkCommand::WindowMakeCurrentEvent, &OnMakeCurrent, true);
  observers_[1] = addObserver(vtkCommand::WindowIsCurrentEvent, &OnIsCurrent, false);
  window_->SetOwnContext(0);
  window_->SetIsDirect(1);
  window_->SetSupportsOpenGL(1);
  window_->SetMapped(1);
  window_->SetReadyForRendering(true);
  // The frame ends in the draw buffer bound at render time; the caller swaps.
  window_->SetFrameBlitModeToBlitToCurrent();
  window_->SetSwapBuffers(1);
  window_->SetDoubleBuffer(0);
  window_->SetMultiSamples(0);
}

GlVtkWindow::~GlVtkWindow() {
  // Freeing binds this object's context; the caller's binding comes back.
  HDC dc = wglGetCurrentDC();
  HGLRC current = wglGetCurrentContext();
  ReleaseGraphicsResources();
  window_->RemoveObserver(observers_[1]);
  window_->RemoveObserver(observers_[0]);
  window_->Delete();
  detail::CountRenderWindow(-1);
  if (current && ToolkitContext(current)) {
    if (wglGetCurrentContext() != current) wglMakeCurrent(dc, current);
  } else if (wglGetCurrentContext()) {
    wglMakeCurrent(nullptr, nullptr);
  }
}

bool GlVtkWindow::MakeCurrent() {
  if (wglGetCurrentContext() == context_) return true;
  return wglMakeCurrent(dc_, context_) != FALSE;
}

void GlVtkWindow::ReleaseGraphicsResources() {
  if (!initialised_) return;
  // Resources of a deleted context went with it.
  if (ToolkitContext(context_) && MakeCurrent()) {
    ScopedGlState keep;
    window_->GetState()->Reset();
    window_->Finalize();
  }
  initialised_ = false;
}

bool GlVtkWindow::Render(bool overDrawing) {
  if (!ToolkitContext(context_) || !MakeCurrent()) return false;
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, viewport);
  const int width = viewport[0] + viewport[2];
  const int height = viewport[1] + viewport[3];
  if (width <= 0 || height <= 0) return false;

  ScopedGlState keep;
  GLint target = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
  GLint drawBuffer = GL_BACK;
  glGetIntegerv(GL_DRAW_BUFFER, &drawBuffer);
  // Fixed-function drawing runs without a program; the renderers need their
  // own state, which their cache learns afresh each frame.
  QOpenGLContext::currentContext()->extraFunctions()->glUseProgram(0);
  if (!initialised_) {
    window_->InitializeFromCurrentContext();
    initialised_ = true;
  }
  window_->SetSize(width, height);
  vtkOpenGLState* state = window_->GetState();
  state->Reset();
  state->Push();

  std::vector<vtkRenderer*> erasing;
  unsigned long underlay = 0;
  vtkRenderer* first = nullptr;
  if (overDrawing) {
    vtkRendererCollection* renderers = window_->GetRenderers();
    vtkCollectionSimpleIterator it;
    renderers->InitTraversal(it);
    while (vtkRenderer* r = renderers->GetNextRenderer(it)) {
      if (!first || r->GetLayer() < first->GetLayer()) first = r;
      if (r->GetErase()) {
        erasing.push_back(r);
        r->EraseOff();
      }
    }
    if (first) {
      // Once the toolkit's own frame buffer is bound, the drawing so far is
      // copied into it so that the renderers draw over it.
      struct Underlay {
        vtkGenericOpenGLRenderWindow* window;
        GLint source;
        GLint buffer;
      };
      static thread_local Underlay current{};
      current = {window_, target, drawBuffer};
      vtkCallbackCommand* command = vtkCallbackCommand::New();
      command->SetCallback([](vtkObject*, unsigned long, void* data, void*) {
        auto* u = static_cast<Underlay*>(data);
        vtkOpenGLState* s = u->window->GetState();
        s->PushReadFramebufferBinding();
        s->vtkglBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<unsigned>(u->source));
        glReadBuffer(static_cast<GLenum>(u->buffer));
        const int* size = u->window->GetSize();
        u->window->BlitToRenderFramebuffer(0, 0, size[0], size[1], 0, 0, size[0], size[1],
                                           GL_COLOR_BUFFER_BIT, GL_NEAREST);
        s->PopReadFramebufferBinding();
      });
      command->SetClientData(&current);
      underlay = first->AddObserver(vtkCommand::StartEvent, command);
      command->Delete();
    }
  }

  window_->Render();

  if (first) first->RemoveObserver(underlay);
  for (vtkRenderer* r : erasing) r->EraseOn();
  state->Pop();
  return true;
}

}  // namespace kyr::gl
