#pragma once
// Precondition checks of the geometry kernel. A failed check writes one line
// to the program log at severity 3: the condition as written followed by
// " failed", with the source file and line; the caller then returns the
// neutral value its operation names, or throws std::runtime_error.

namespace uvo {

// Writes "<condition> failed" to the program log. Never throws.
void gmLogFailedCheck(const char* file, int line, const char* condition);

// Logs as above, then throws std::runtime_error carrying `text`.
[[noreturn]] void gmThrowFailedCheck(const char* file, int line, const char* condition,
                                     const char* text);

}  // namespace uvo

// Returns `value` from the enclosing function when `cond` is false.
#define GM_CHECK_RETURN(cond, value)                      \
  do {                                                    \
    if (!(cond)) {                                        \
      ::uvo::gmLogFailedCheck(__FILE__, __LINE__, #cond); \
      return value;                                       \
    }                                                     \
  } while (false)

// Returns from a void function when `cond` is false.
#define GM_CHECK_VOID(cond)                               \
  do {                                                    \
    if (!(cond)) {                                        \
      ::uvo::gmLogFailedCheck(__FILE__, __LINE__, #cond); \
      return;                                             \
    }                                                     \
  } while (false)

// Throws std::runtime_error(text) when `cond` is false.
#define GM_CHECK_THROW(cond, text)                                  \
  do {                                                              \
    if (!(cond)) {                                                  \
      ::uvo::gmThrowFailedCheck(__FILE__, __LINE__, #cond, (text)); \
    }                                                               \
  } while (false)
