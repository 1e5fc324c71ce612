#pragma once
// The exception numerical code throws to abandon an operation ("User Escape",
// or the name of a routine whose memory request failed). Besides what(), it
// keeps a framed report text to which callers may add lines on the way out.

#include <stdexcept>
#include <string>

namespace uvo::exceptions {

class Exception : public std::runtime_error {
 public:
  // The report opens with the frame line and the message.
  explicit Exception(const std::string& message);
  Exception(const Exception& other) = default;
  Exception& operator=(const Exception& other) = default;
  ~Exception() override;

  // Appends text and a line feed; an empty text adds an empty line.
  virtual void AddLine(const std::string& text);
  // The report closed by its end frame line; the stored text is left open, so
  // every call gives the lines added so far.
  virtual std::string Report() const;

 private:
  std::string m_report;
};

}  // namespace uvo::exceptions
