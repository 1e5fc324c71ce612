#pragma once
// The program's exception that carries a message meant for the user; what()
// gives the message.

#include <exception>
#include <string>

namespace uvo {

class CustomMessageException : public std::exception {
 public:
  explicit CustomMessageException(std::string message);
  ~CustomMessageException() override;

  const char* what() const noexcept override;

 private:
  std::string m_message;
};

}  // namespace uvo
