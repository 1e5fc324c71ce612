#include "core/diag/CustomMessageException.h"

#include <utility>

namespace uvo {

CustomMessageException::CustomMessageException(std::string message)
    : m_message(std::move(message)) {}

CustomMessageException::~CustomMessageException() = default;

const char* CustomMessageException::what() const noexcept { return m_message.c_str(); }

}  // namespace uvo
