#pragma once
// Exceptions, status codes and error reports of the QORF wrapper layer. The
// wrappers turn the library's negative status codes into exceptions; callers
// that need the reason read the library's message list afterwards.

#include <H5Ipublic.h>  // hid_t: the wrappers pass HDF5 ids
#include <exception>
#include <string>
#include <vector>

#include "core/text/dioReadLine.h"  // uvo::ioexception is the base of ioError

namespace doz {

// Root of the exceptions of the dataset-file and storage layer.
class IVeduzivere : public std::exception {
 public:
  const char* what() const noexcept override;
};

}  // namespace doz

namespace ziv {

// Any failure of a guarded wrapper (reading, writing, creating or closing).
class IZEzovOzadi : public doz::IVeduzivere {
 public:
  // Always "Error reading HDF5 file.".
  const char* what() const noexcept override;
};

}  // namespace ziv

namespace zaz {

// A failure the wrapper finds itself; carries its own message.
class AZEdovuDozer : public doz::IVeduzivere {
 public:
  explicit AZEdovuDozer(std::string message) : m_message(std::move(message)) {}
  const char* what() const noexcept override { return m_message.c_str(); }

 private:
  std::string m_message;
};

}  // namespace zaz

namespace uvo {

class ioError : public ioexception {
 public:
  explicit ioError(const std::string& message);
};

// Status codes the wrapper layer produces itself.
enum XmWrapStatus : int {
  XFW_GENERIC_FAILURE = -1,
  XFW_INVALID_HYPERSLAB = -4301,
  XFW_BAD_DATASET = -4304,
};

// Errors collected elsewhere: element i of each list belongs to error i.
class EQORFErrors {
 public:
  virtual ~EQORFErrors() = default;
  // "" when there are no messages; else "QORF Errors:\n" and per error
  // "\t" message "\n\t\t" detail1 "\n\t\t" detail2 "\n\n".
  std::string ToString() const;

  std::vector<std::string> m_messages;
  std::vector<std::string> m_details1;
  std::vector<std::string> m_details2;
};

}  // namespace uvo

// Writes "<macro text> failed" to the program log at severity 3 and returns
// the value when the condition is false; never throws.
void xfwLogGuardFailure(const char* file, int line, const std::string& text);
#define XM_ENSURE_TRUE(cond, value)                                                           \
  do {                                                                                        \
    if (!(cond)) {                                                                            \
      xfwLogGuardFailure(__FILE__, __LINE__, "XM_ENSURE_TRUE(" #cond ", " #value ") failed"); \
      return value;                                                                           \
    }                                                                                         \
  } while (0)
#define XM_ENSURE_TRUE_VOID(cond)                                                      \
  do {                                                                                 \
    if (!(cond)) {                                                                     \
      xfwLogGuardFailure(__FILE__, __LINE__, "XM_ENSURE_TRUE_VOID(" #cond ") failed"); \
      return;                                                                          \
    }                                                                                  \
  } while (0)

// Returns status when it is 0 or more; otherwise throws ziv::IZEzovOzadi.
int xfwCheck(int status);
// Library ids are 64-bit: the same test without narrowing.
hid_t xfwCheckId(hid_t status);

// Number of messages in the library's list; guarded.
int xfwGetErrorCount(int& count);
// Appends the library's current messages in library order; the list is not
// cleared first. Returns 1.
int xfwGetErrors(std::vector<std::string>& out);
// "QORF errors:\n" and each message followed by "\r\n". count -1 asks the
// library; below 1 returns 1 and sets text to "".
int xfwGetErrorText(int count, std::string& text);
// Each current message to the program log at severity 2.
int xfwLogErrors();
// Shows the messages in the text dialog titled "HDF5 Errors".
int xfwReportErrors(int count);
