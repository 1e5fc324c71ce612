#pragma once
// The class library's string: a Windows-1252 byte string with the operations
// the program's dialog code uses. Positions and lengths count bytes.

#include "platform/win/WinDef.h"

#include <algorithm>
#include <cstdarg>
#include <string>
#include <string_view>

class CString {
 public:
  CString() = default;
  CString(const char* text) : text_(text ? text : "") {}  // NOLINT
  CString(const char* text, int length)
      : text_(text ? std::string(text, static_cast<std::size_t>(std::max(length, 0)))
                   : std::string()) {}
  CString(const std::string& text) : text_(text) {}  // NOLINT
  CString(std::string_view text) : text_(text) {}    // NOLINT
  CString(char c, int repeat = 1) : text_(static_cast<std::size_t>(std::max(repeat, 0)), c) {}

  int GetLength() const { return static_cast<int>(text_.size()); }
  bool IsEmpty() const { return text_.empty(); }
  void Empty() { text_.clear(); }
  const char* GetString() const { return text_.c_str(); }
  operator const char*() const { return text_.c_str(); }  // NOLINT
  const std::string& Std() const { return text_; }

  char GetAt(int index) const { return text_.at(static_cast<std::size_t>(index)); }
  void SetAt(int index, char c) { text_.at(static_cast<std::size_t>(index)) = c; }
  char operator[](int index) const { return GetAt(index); }

  // A writable buffer of at least minLength bytes; ReleaseBuffer ends the
  // text at its first NUL (length -1) or at the given length.
  char* GetBuffer(int minLength = 0);
  char* GetBufferSetLength(int length);
  void ReleaseBuffer(int newLength = -1);

  CString& operator=(const char* text) {
    text_ = text ? text : "";
    return *this;
  }
  CString& operator=(const std::string& text) {
    text_ = text;
    return *this;
  }
  CString& operator=(char c) {
    text_.assign(1, c);
    return *this;
  }
  CString& operator+=(const CString& s) {
    text_ += s.text_;
    return *this;
  }
  CString& operator+=(const char* s) {
    if (s) text_ += s;
    return *this;
  }
  CString& operator+=(char c) {
    text_ += c;
    return *this;
  }
  void Append(const char* s) { *this += s; }
  void AppendChar(char c) { text_ += c; }

  int Compare(const char* other) const;
  int CompareNoCase(const char* other) const;

  CString Left(int count) const;
  CString Right(int count) const;
  CString Mid(int first) const;
  CString Mid(int first, int count) const;
  CString SpanIncluding(const char* set) const;
  CString SpanExcluding(const char* set) const;

  // -1 when not found; a start beyond the end finds nothing.
  int Find(char c, int start = 0) const;
  int Find(const char* sub, int start = 0) const;
  int ReverseFind(char c) const;
  int FindOneOf(const char* set) const;

  CString& MakeUpper();
  CString& MakeLower();
  CString& MakeReverse();
  CString& Trim();
  CString& Trim(char c);
  CString& Trim(const char* set);
  CString& TrimLeft();
  CString& TrimLeft(char c);
  CString& TrimLeft(const char* set);
  CString& TrimRight();
  CString& TrimRight(char c);
  CString& TrimRight(const char* set);

  int Replace(char from, char to);
  int Replace(const char* from, const char* to);
  int Remove(char c);
  int Insert(int index, char c);
  int Insert(int index, const char* text);
  int Delete(int index, int count = 1);
  // The next token after `start` (which moves past it); empty and start -1
  // at the end.
  CString Tokenize(const char* delimiters, int& start) const;

  void Format(const char* format, ...);
  void FormatV(const char* format, va_list args);
  void AppendFormat(const char* format, ...);
  // The string table entry; false (text unchanged) when there is none.
  bool LoadString(UINT id);

  friend CString operator+(const CString& a, const CString& b) {
    return CString(a.text_ + b.text_);
  }
  friend CString operator+(const CString& a, const char* b) {
    return CString(a.text_ + (b ? b : ""));
  }
  friend CString operator+(const char* a, const CString& b) {
    return CString((a ? a : "") + b.text_);
  }
  friend CString operator+(const CString& a, char b) { return CString(a.text_ + b); }
  friend CString operator+(char a, const CString& b) {
    return CString(std::string(1, a) + b.text_);
  }
  friend bool operator==(const CString& a, const CString& b) { return a.text_ == b.text_; }
  friend bool operator==(const CString& a, const char* b) { return a.text_ == (b ? b : ""); }
  friend bool operator==(const char* a, const CString& b) { return b == a; }
  friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
  friend bool operator!=(const CString& a, const char* b) { return !(a == b); }
  friend bool operator!=(const char* a, const CString& b) { return !(b == a); }
  friend bool operator<(const CString& a, const CString& b) { return a.text_ < b.text_; }

 private:
  std::string text_;
};
