#include "platform/afx/CString.h"

#include "platform/res/Resources.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

}  // namespace

char* CString::GetBuffer(int minLength) {
  if (minLength > GetLength()) text_.resize(static_cast<std::size_t>(minLength));
  // Room for the terminating NUL a caller may write at minLength.
  text_.reserve(text_.size() + 1);
  return text_.data();
}

char* CString::GetBufferSetLength(int length) {
  text_.resize(static_cast<std::size_t>(std::max(length, 0)));
  return text_.data();
}

void CString::ReleaseBuffer(int newLength) {
  if (newLength < 0) {
    text_.resize(std::strlen(text_.c_str()));
  } else {
    text_.resize(static_cast<std::size_t>(std::min(newLength, GetLength())));
  }
}

int CString::Compare(const char* other) const {
  const int r = std::strcmp(text_.c_str(), other ? other : "");
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int CString::CompareNoCase(const char* other) const {
  const char* a = text_.c_str();
  const char* b = other ? other : "";
  for (;; ++a, ++b) {
    const auto ca = static_cast<unsigned char>(Lower(*a));
    const auto cb = static_cast<unsigned char>(Lower(*b));
    if (ca != cb) return ca < cb ? -1 : 1;
    if (ca == 0) return 0;
  }
}

CString CString::Left(int count) const {
  count = std::clamp(count, 0, GetLength());
  return CString(text_.substr(0, static_cast<std::size_t>(count)));
}

CString CString::Right(int count) const {
  count = std::clamp(count, 0, GetLength());
  return CString(text_.substr(text_.size() - static_cast<std::size_t>(count)));
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const {
  first = std::clamp(first, 0, GetLength());
  count = std::clamp(count, 0, GetLength() - first);
  return CString(text_.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(count)));
}

CString CString::SpanIncluding(const char* set) const {
  const std::size_t n = text_.find_first_not_of(set ? set : "");
  return CString(n == std::string::npos ? text_ : text_.substr(0, n));
}

CString CString::SpanExcluding(const char* set) const {
  const std::size_t n = text_.find_first_of(set ? set : "");
  return CString(n == std::string::npos ? text_ : text_.substr(0, n));
}

int CString::Find(char c, int start) const {
  if (start < 0 || start >= GetLength()) return -1;
  const std::size_t n = text_.find(c, static_cast<std::size_t>(start));
  return n == std::string::npos ? -1 : static_cast<int>(n);
}

int CString::Find(const char* sub, int start) const {
  if (!sub || start < 0 || start > GetLength()) return -1;
  const std::size_t n = text_.find(sub, static_cast<std::size_t>(start));
  return n == std::string::npos ? -1 : static_cast<int>(n);
}

int CString::ReverseFind(char c) const {
  const std::size_t n = text_.rfind(c);
  return n == std::string::npos ? -1 : static_cast<int>(n);
}

int CString::FindOneOf(const char* set) const {
  const std::size_t n = text_.find_first_of(set ? set : "");
  return n == std::string::npos ? -1 : static_cast<int>(n);
}

CString& CString::MakeUpper() {
  for (char& c : text_) c = Upper(c);
  return *this;
}

CString& CString::MakeLower() {
  for (char& c : text_) c = Lower(c);
  return *this;
}

CString& CString::MakeReverse() {
  std::reverse(text_.begin(), text_.end());
  return *this;
}

CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(char c) { return TrimRight(c).TrimLeft(c); }
CString& CString::Trim(const char* set) { return TrimRight(set).TrimLeft(set); }

CString& CString::TrimLeft() {
  std::size_t i = 0;
  while (i < text_.size() && IsBlank(text_[i])) ++i;
  text_.erase(0, i);
  return *this;
}

CString& CString::TrimLeft(char c) {
  const char set[2] = {c, '\0'};
  return TrimLeft(set);
}

CString& CString::TrimLeft(const char* set) {
  const std::size_t n = text_.find_first_not_of(set ? set : "");
  text_.erase(0, n == std::string::npos ? text_.size() : n);
  return *this;
}

CString& CString::TrimRight() {
  std::size_t e = text_.size();
  while (e > 0 && IsBlank(text_[e - 1])) --e;
  text_.resize(e);
  return *this;
}

CString& CString::TrimRight(char c) {
  const char set[2] = {c, '\0'};
  return TrimRight(set);
}

CString& CString::TrimRight(const char* set) {
  const std::size_t n = text_.find_last_not_of(set ? set : "");
  text_.resize(n == std::string::npos ? 0 : n + 1);
  return *this;
}

int CString::Replace(char from, char to) {
  int count = 0;
  for (char& c : text_) {
    if (c == from) {
      c = to;
      ++count;
    }
  }
  return count;
}

int CString::Replace(const char* from, const char* to) {
  if (!from || !*from) return 0;
  const std::string f(from);
  const std::string t(to ? to : "");
  int count = 0;
  std::size_t pos = 0;
  while ((pos = text_.find(f, pos)) != std::string::npos) {
    text_.replace(pos, f.size(), t);
    pos += t.size();
    ++count;
  }
  return count;
}

int CString::Remove(char c) {
  const auto before = text_.size();
  text_.erase(std::remove(text_.begin(), text_.end(), c), text_.end());
  return static_cast<int>(before - text_.size());
}

int CString::Insert(int index, char c) {
  index = std::clamp(index, 0, GetLength());
  text_.insert(static_cast<std::size_t>(index), 1, c);
  return GetLength();
}

int CString::Insert(int index, const char* text) {
  index = std::clamp(index, 0, GetLength());
  text_.insert(static_cast<std::size_t>(index), text ? text : "");
  return GetLength();
}

int CString::Delete(int index, int count) {
  if (index < 0) index = 0;
  if (index < GetLength() && count > 0) {
    text_.erase(static_cast<std::size_t>(index), static_cast<std::size_t>(count));
  }
  return GetLength();
}

CString CString::Tokenize(const char* delimiters, int& start) const {
  if (start < 0 || start >= GetLength()) {
    start = -1;
    return CString();
  }
  const std::string set(delimiters ? delimiters : "");
  std::size_t b = text_.find_first_not_of(set, static_cast<std::size_t>(start));
  if (b == std::string::npos) {
    start = -1;
    return CString();
  }
  std::size_t e = text_.find_first_of(set, b);
  if (e == std::string::npos) e = text_.size();
  start = static_cast<int>(std::min(e + 1, text_.size() + 1));
  return CString(text_.substr(b, e - b));
}

void CString::Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  FormatV(format, args);
  va_end(args);
}

void CString::FormatV(const char* format, va_list args) {
  if (!format) {
    text_.clear();
    return;
  }
  va_list copy;
  va_copy(copy, args);
  const int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (n < 0) {
    text_.clear();
    return;
  }
  std::vector<char> buffer(static_cast<std::size_t>(n) + 1);
  std::vsnprintf(buffer.data(), buffer.size(), format, args);
  text_.assign(buffer.data(), static_cast<std::size_t>(n));
}

void CString::AppendFormat(const char* format, ...) {
  CString more;
  va_list args;
  va_start(args, format);
  more.FormatV(format, args);
  va_end(args);
  text_ += more.text_;
}

bool CString::LoadString(UINT id) {
  std::string text;
  if (!kyr::res::LoadString(static_cast<int>(id), text)) return false;
  text_ = text;
  return true;
}
