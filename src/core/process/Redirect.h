#pragma once
// A child process whose standard input, output and error are pipes held by
// the program; the child's output is delivered, as it arrives, through
// virtual operations called on background threads.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace uvo {

class ChildProcess;

class CRedirect {
 public:
  // Pieces of output are at most this many bytes, as read from the pipe.
  static constexpr int kPieceSize = 256;

  CRedirect();
  // Stops the child with waiting. A derived class whose operations below
  // use its own members must call Stop(true) in its own destructor, as the
  // threads may still call them until then.
  virtual ~CRedirect();

  CRedirect(const CRedirect&) = delete;
  CRedirect& operator=(const CRedirect&) = delete;

  // Starts the command line as a child process; true when it runs. The
  // line is split into the program and its arguments (CommandLine.h) and
  // never goes through a shell; the program is looked up on PATH when it
  // names no folder. The working folder counts only when it has at least two
  // characters (else the current folder is kept). The child has no window
  // of its own, so `show` changes nothing. A run still held is first
  // released with Stop(false). When the child cannot be started, OnOutput
  // gets "Unable to start " + the command line + "\n" and no thread starts.
  bool Start(const std::string& commandLine, const std::string& workingFolder = std::string(),
             bool show = false);
  // The same with the program and its arguments given one by one; the
  // messages show them joined by blanks.
  bool Start(const std::vector<std::string>& arguments,
             const std::string& workingFolder = std::string(), bool show = false);

  // Stops the reader and watcher threads and the child and releases the
  // pipes. The child's input is closed first; a child still running is then
  // ended with exit code 1 (with waiting it is given up to 800 ms to end by
  // itself once its input is closed). Each thread is waited for up to one
  // second, while messages sent to this thread's windows are still answered.
  void Stop(bool wait);

  // True while a child was started and has not ended.
  bool IsRunning() const;

  // Writes the text, without a line end of its own, to the child's input.
  // Non-zero (1) on success, the system error number when writing fails,
  // 0 when no child input is open; an empty text writes nothing.
  int WriteInput(const char* text);
  int WriteInput(const std::string& text);

  // The child's process id, -1 until a child was started.
  long GetProcessId() const;
  // 259 while the child runs, then its exit code (kept after Stop); -1
  // before any child was started.
  int GetExitCode() const;

 protected:
  // Once the child runs, on the thread that called Start.
  virtual void OnStarted(const char* commandLine);
  // A piece of the child's output, and the start failure message.
  virtual void OnOutput(const char* text);
  // A piece of the child's error output.
  virtual void OnErrorOutput(const char* text);
  // Once the watcher has seen the child end (after its output has been
  // delivered, waiting at most 250 ms for it) or the run was stopped.
  virtual void OnEnded();

 private:
  struct Run;
  bool Launch(std::vector<std::string> arguments, const std::string& workingFolder,
              const std::string& commandLine);
  void ReadLoop(const std::shared_ptr<Run>& run, int fd, bool errorStream);
  void WatchLoop(const std::shared_ptr<Run>& run);

  std::shared_ptr<Run> m_run;
  mutable std::mutex m_mutex;  // guards m_run and the two numbers below
  long m_processId = -1;
  int m_lastExitCode = -1;
};

}  // namespace uvo
