#include "core/units/etexception.h"

#include <utility>

namespace uvo {

etexception::etexception(std::string message) : m_message(std::move(message)) {}

etexception::~etexception() = default;

const char* etexception::what() const noexcept { return m_message.c_str(); }

}  // namespace uvo
