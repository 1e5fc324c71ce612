#pragma once

#include <exception>
#include <string>

namespace uvo {

// Thrown by the enumeration text tables (EnumText.h) when a value or a text
// is missing from a table without fallback. Carries only its message.
class etexception : public std::exception {
 public:
  explicit etexception(std::string message);
  ~etexception() override;

  const char* what() const noexcept override;

 private:
  std::string m_message;
};

}  // namespace uvo
