#include "core/process/RedirectPipe.h"

#include "core/process/ChildProcess.h"
#include "platform/win/WinUser.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <thread>
#include <vector>

namespace uvo {

namespace {

constexpr WPARAM kStarted = 1;
constexpr WPARAM kEnded = 2;
constexpr WPARAM kOutputLine = 3;
constexpr WPARAM kErrorLine = 4;

bool ProcessExists(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

}  // namespace

CRedirectPipe::CRedirectPipe() = default;

// The threads call the operations of this class until they are stopped.
CRedirectPipe::~CRedirectPipe() { Stop(true); }

void CRedirectPipe::SetWindow(HWND window) {
  std::lock_guard<std::mutex> lock(m_lock);
  m_window = window;
}

void CRedirectPipe::SetMessage(UINT message) {
  std::lock_guard<std::mutex> lock(m_lock);
  m_message = message;
}

bool CRedirectPipe::Target(HWND* window, UINT* message) const {
  std::lock_guard<std::mutex> lock(m_lock);
  if (!m_window || !IsWindow(m_window)) return false;
  *window = m_window;
  *message = m_message;
  return true;
}

bool CRedirectPipe::TakeLine(std::string& line) {
  std::lock_guard<std::mutex> lock(m_lock);
  if (m_lines.empty()) return false;
  line = std::move(m_lines.front());
  m_lines.pop_front();
  return true;
}

std::size_t CRedirectPipe::QueuedLineCount() const {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_lines.size();
}

void CRedirectPipe::OnStarted(const char*) {
  HWND window = nullptr;
  UINT message = 0;
  if (Target(&window, &message)) SendMessage(window, message, kStarted, 0);
}

void CRedirectPipe::OnOutput(const char* text) { Split(text, m_outRemainder, kOutputLine); }

void CRedirectPipe::OnErrorOutput(const char* text) { Split(text, m_errRemainder, kErrorLine); }

void CRedirectPipe::Queue(std::string line, WPARAM notification) {
  HWND window = nullptr;
  UINT message = 0;
  {
    std::lock_guard<std::mutex> lock(m_lock);
    if (!m_window || !IsWindow(m_window)) return;
    std::replace(line.begin(), line.end(), '\r', ' ');
    m_lines.push_back(std::move(line));
    window = m_window;
    message = m_message;
  }
  // Sent outside the lock: the window's thread takes the line under it.
  SendMessage(window, message, notification, 0);
}

void CRedirectPipe::Split(const char* text, std::string& remainder, WPARAM notification) {
  std::vector<std::string> lines;
  {
    std::lock_guard<std::mutex> lock(m_remainderLock);
    remainder += text;
    std::string::size_type start = 0;
    for (auto feed = remainder.find('\n'); feed != std::string::npos;
         feed = remainder.find('\n', start)) {
      lines.push_back(remainder.substr(start, feed - start));
      start = feed + 1;
    }
    remainder.erase(0, start);
  }
  for (std::string& line : lines) Queue(std::move(line), notification);
}

void CRedirectPipe::OnEnded() {
  std::string lastOutput;
  std::string lastError;
  {
    std::lock_guard<std::mutex> lock(m_remainderLock);
    lastOutput.swap(m_outRemainder);
    lastError.swap(m_errRemainder);
  }
  // A model's last words often lack a line end; they are shown all the same.
  if (!lastOutput.empty()) Queue(std::move(lastOutput), kOutputLine);
  if (!lastError.empty()) Queue(std::move(lastError), kErrorLine);
  HWND window = nullptr;
  UINT message = 0;
  if (Target(&window, &message)) PostMessage(window, message, kEnded, 0);
}

bool CRedirectPipe::KillProcess(long processId) {
  if (processId <= 0) return false;
  if (std::shared_ptr<ChildProcess> child = ChildProcess::Find(processId))
    return child->Terminate(0);
  const pid_t pid = static_cast<pid_t>(processId);
  if (::kill(pid, SIGTERM) != 0) return false;
  // Not a child of this program: it cannot be waited for, only watched.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
  while (ProcessExists(pid) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (ProcessExists(pid)) ::kill(pid, SIGKILL);
  return true;
}

}  // namespace uvo
