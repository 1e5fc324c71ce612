#pragma once
// Text between the program's single-byte strings (code page 1252) and the
// toolkit's strings, for the class library's dialogs and test driver.

#include <QString>

#include <string>

#include "platform/win/Cp1252.h"

namespace kyr::afx::detail {

inline QString ToQt(const std::string& text) {
  return QString::fromStdString(win::Cp1252ToUtf8(text));
}

inline std::string FromQt(const QString& text) { return win::Utf8ToCp1252(text.toStdString()); }

}  // namespace kyr::afx::detail
