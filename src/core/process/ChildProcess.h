#pragma once
// A child process started from an argument list, never through a shell. The
// child is reaped in the background as soon as it ends, so a handle can be
// let go at any time; its exit code stays readable through the handle.

#include <memory>
#include <string>
#include <vector>

namespace uvo {

// Standard streams given to the child: a descriptor to use as its input,
// output and error, or -1 (input from the null device, output and error
// those of the program).
struct ChildStreams {
  int input = -1;
  int output = -1;
  int error = -1;
};

class ChildProcess {
 public:
  // The exit code while the child runs ("still active").
  static constexpr int kStillActive = 259;

  // Starts the program arguments[0] (looked up on PATH when it names no
  // folder) with the rest as its arguments, in `workingFolder` ("" keeps the
  // current folder), with a priority class of ProcessPriority.h (0: none).
  // The child runs in a process group of its own. Returns null, with the
  // system's error number in *error when given, when it cannot be started.
  static std::shared_ptr<ChildProcess> Start(const std::vector<std::string>& arguments,
                                             const std::string& workingFolder,
                                             const ChildStreams& streams,
                                             unsigned long priorityClass, int* error = nullptr);

  // Another handle of a child of this program that some handle still holds
  // (null for any other process id).
  static std::shared_ptr<ChildProcess> Find(long processId);

  long Id() const;
  // kStillActive while the child runs; then its exit status (0 to 255),
  // 128 + the signal number when a signal ended it, or the code given to
  // Terminate when this program ended it.
  int ExitCode() const;
  bool IsRunning() const;
  // Waits up to `timeoutMs` milliseconds (below 0: without limit) for the
  // child to end; true when it has ended.
  bool Wait(int timeoutMs) const;
  // A descriptor that polls readable once the child has ended (-1 when the
  // system has none); owned by the handle.
  int EndDescriptor() const;
  // Ends a running child and its process group: a polite request first,
  // then, after `graceMs` milliseconds, a kill. Its exit code becomes
  // `exitCode`. Returns false when the child had already ended. Waits up to
  // one second after the kill for the child to be gone.
  bool Terminate(int exitCode, int graceMs = 500);

  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  struct State;

 private:
  explicit ChildProcess(std::shared_ptr<State> state);
  std::shared_ptr<State> d;
};

}  // namespace uvo
