#include "qorf/wrap/XmWrapErrors.h"

#include <array>
#include <vector>

#include "core/diag/UvLog.h"
#include "core/program/AboutText.h"
#include "qorf/lib/QorfFiles.h"

const char* doz::IVeduzivere::what() const noexcept { return "QORF file error."; }

const char* ziv::IZEzovOzadi::what() const noexcept { return "Error reading HDF5 file."; }

uvo::ioError::ioError(const std::string& message) : ioexception(message) {}

std::string uvo::EQORFErrors::ToString() const {
  if (m_messages.empty()) return {};
  std::string text = "QORF Errors:\n";
  for (std::size_t i = 0; i < m_messages.size(); ++i) {
    text += "\t" + m_messages[i] + "\n";
    text += "\t\t" + (i < m_details1.size() ? m_details1[i] : std::string()) + "\n";
    text += "\t\t" + (i < m_details2.size() ? m_details2[i] : std::string()) + "\n\n";
  }
  return text;
}

void xfwLogGuardFailure(const char* file, int line, const std::string& text) {
  uvo::UvLog::Instance()->Log(file, line, uvlog::debug, text);
}

int xfwCheck(int status) {
  if (status < 0) throw ziv::IZEzovOzadi();
  return status;
}

hid_t xfwCheckId(hid_t status) {
  if (status < 0) throw ziv::IZEzovOzadi();
  return status;
}

int xfwGetErrorCount(int& count) {
  count = 0;
  return xfwCheck(xfGetNumErrorMessages(&count));
}

namespace {

// Fetches `count` messages; a refusal (count changed under us) throws.
int FetchMessages(int count, std::vector<std::string>& out) {
  std::vector<std::array<char, XF_ERROR_MESSAGE_SIZE>> buffers(static_cast<std::size_t>(count));
  std::vector<char*> pointers;
  pointers.reserve(buffers.size());
  for (auto& b : buffers) {
    b.fill('\0');
    pointers.push_back(b.data());
  }
  const int result = xfGetErrorMessages(count, pointers.data());
  if (result < 0) throw ziv::IZEzovOzadi();
  for (auto& b : buffers) {
    b.back() = '\0';
    out.emplace_back(b.data());
  }
  return result;
}

}  // namespace

int xfwGetErrors(std::vector<std::string>& out) {
  int count = 0;
  xfwGetErrorCount(count);
  if (count < 1) return 1;
  return FetchMessages(count, out);
}

int xfwGetErrorText(int count, std::string& text) {
  if (count == -1) xfwGetErrorCount(count);
  if (count < 1) {
    text.clear();
    return 1;
  }
  std::vector<std::string> messages;
  const int result = FetchMessages(count, messages);
  text = "QORF errors:\n";
  for (const auto& m : messages) text += m + "\r\n";
  return result;
}

int xfwLogErrors() {
  std::vector<std::string> messages;
  const int result = xfwGetErrors(messages);
  for (const auto& m : messages)
    uvo::UvLog::Instance()->Log("shared/qorf/XmWrap", 740, uvlog::error, m);
  return result;
}

int xfwReportErrors(int count) {
  std::string text;
  const int result = xfwGetErrorText(count, text);
  int current = 0;
  xfwGetErrorCount(current);
  if (current > 0) gnShowTextDialog(text, "HDF5 Errors (for debugging)", "HDF5 Errors");
  return result;
}
