#pragma once
// The program log: every message goes to the log file; info, warning and
// error messages are also collected in memory until the user interface takes
// them and shows them together at the end of an operation.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace uvlog {

// Severity of a message. Values above debug are allowed and are written to
// the file as their number.
enum MessageTypeEnum : int { info = 0, warning = 1, error = 2, debug = 3 };

}  // namespace uvlog

namespace uvo {

class UvLog {
 public:
  using FileNameProvider = std::function<std::string()>;
  using Message = std::pair<uvlog::MessageTypeEnum, std::string>;
  using Messages = std::vector<Message>;

  // The process-wide log, made (and its file opened) on first use. A
  // provider that throws propagates out of the call that makes the log.
  static std::shared_ptr<UvLog> Instance();

  // Writes one record; `file` and `line` name the caller's source location.
  // Never reports a failure. Safe to call from any thread.
  void Log(const std::string& file, int line, uvlog::MessageTypeEnum severity,
           const std::string& message);

  std::size_t CollectedCount() const;

  // Moves the collected (severity, message) pairs out in the order written.
  Messages TakeCollected();

  // The collection as "---" + message + "\n\n" per message, in order; empties
  // the collection. Empty when nothing was collected.
  std::string CollectedText();

  // Installs the function that names the log file. It affects only a log
  // made afterwards; an empty function removes the provider.
  static void SetFileNameProvider(FileNameProvider provider);

  // The provider's path, or when none is installed the system temporary
  // folder + a random "xxxx-xxxx-xxxx-xxxx" hexadecimal name + "debug.log".
  static std::string FileName();

  ~UvLog();
  UvLog(const UvLog&) = delete;
  UvLog& operator=(const UvLog&) = delete;

 private:
  UvLog();
  void WriteRecord(const std::string& file, int line, uvlog::MessageTypeEnum severity,
                   const std::string& message);

  struct Private;
  std::unique_ptr<Private> d;
};

}  // namespace uvo
