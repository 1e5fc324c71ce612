#pragma once
// Exceptions of the class library. CUserException ends an operation after
// the user has been told why (a refused dialog value); it is never shown again.

#include "platform/afx/CObject.h"

#include <exception>

class CException : public std::exception {
 public:
  const char* what() const noexcept override { return ""; }
};

class CUserException : public CException {};

class CMemoryException : public CException {
 public:
  const char* what() const noexcept override { return "Out of memory."; }
};

[[noreturn]] inline void AfxThrowUserException() { throw CUserException(); }
[[noreturn]] inline void AfxThrowMemoryException() { throw CMemoryException(); }
