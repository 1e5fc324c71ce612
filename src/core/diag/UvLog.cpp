#include "core/diag/UvLog.h"

#include "core/diag/UvLogState.h"

#include <atomic>
#include <fstream>
#include <mutex>
#include <system_error>

#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/filesystem/operations.hpp>
#include <boost/filesystem/path.hpp>
#include <boost/log/attributes/clock.hpp>
#include <boost/log/attributes/constant.hpp>
#include <boost/log/attributes/current_process_name.hpp>
#include <boost/log/attributes/value_extraction.hpp>
#include <boost/log/core/core.hpp>
#include <boost/log/core/record.hpp>
#include <boost/log/sinks/sync_frontend.hpp>
#include <boost/log/sinks/text_ostream_backend.hpp>
#include <boost/log/sources/record_ostream.hpp>
#include <boost/log/sources/severity_logger.hpp>
#include <boost/log/utility/formatting_ostream.hpp>
#include <boost/log/utility/setup/common_attributes.hpp>
#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

namespace logging = boost::log;

namespace uvo {

namespace {

using Sink = logging::sinks::synchronous_sink<logging::sinks::text_ostream_backend>;

// Marks the records of one log object, so that its sink takes only those.
constexpr char kInstanceAttribute[] = "UvLogInstance";

// Where the "Start Log" record says it comes from.
constexpr int kStartLogLine = 203;

struct ProviderSlot {
  std::mutex mutex;
  UvLog::FileNameProvider provider;
};

ProviderSlot& Provider() {
  static ProviderSlot slot;
  return slot;
}

struct InstanceSlot {
  std::mutex mutex;
  std::shared_ptr<UvLog> log;
};

InstanceSlot& TheInstance() {
  static InstanceSlot slot;
  return slot;
}

void WriteTwoDigits(logging::formatting_ostream& strm, long value) {
  strm << static_cast<char>('0' + (value / 10) % 10) << static_cast<char>('0' + value % 10);
}

void WriteSeverity(logging::formatting_ostream& strm, int severity) {
  static const char* const kNames[] = {"   info", "warning", "  error", "  debug"};
  if (severity >= 0 && severity <= 3) {
    strm << kNames[severity];
  } else {
    strm << severity;
  }
}

// "%Y-%m-%d %H:%M:%S", written by hand so that no locale facet takes part.
void WriteTimeStamp(logging::formatting_ostream& strm, const boost::posix_time::ptime& t) {
  if (t.is_special()) {
    strm << boost::posix_time::to_simple_string(t);
    return;
  }
  const auto date = t.date();
  const auto tod = t.time_of_day();
  strm << static_cast<int>(date.year()) << '-';
  WriteTwoDigits(strm, date.month());
  strm << '-';
  WriteTwoDigits(strm, date.day());
  strm << ' ';
  WriteTwoDigits(strm, tod.hours());
  strm << ':';
  WriteTwoDigits(strm, tod.minutes());
  strm << ':';
  WriteTwoDigits(strm, tod.seconds());
}

// [severity][time][process:file:line]: message
void FormatRecord(const logging::record_view& rec, logging::formatting_ostream& strm) {
  strm << '[';
  if (auto severity = logging::extract<uvlog::MessageTypeEnum>("Severity", rec)) {
    WriteSeverity(strm, static_cast<int>(*severity));
  }
  strm << "][";
  if (auto stamp = logging::extract<boost::posix_time::ptime>("TimeStamp", rec)) {
    WriteTimeStamp(strm, *stamp);
  }
  strm << "][";
  if (auto process = logging::extract<std::string>("Process", rec)) strm << *process;
  strm << ':';
  if (auto file = logging::extract<std::string>("FileName", rec)) strm << *file;
  strm << ':';
  if (auto line = logging::extract<int>("LineNumber", rec)) strm << *line;
  strm << "]: ";
  if (auto message = logging::extract<std::string>("Message", rec)) strm << *message;
}

}  // namespace

struct UvLog::Private {
  mutable std::mutex collectedMutex;
  Messages collected;
  bool startPending = true;  // guarded by collectedMutex

  boost::shared_ptr<logging::core> core;  // kept so the core outlives this log
  logging::sources::severity_logger_mt<uvlog::MessageTypeEnum> logger;
  boost::shared_ptr<Sink> sink;
};

UvLog::UvLog() : d(std::make_unique<Private>()) {
  static std::atomic<unsigned> nextInstance{1};
  const unsigned instance = nextInstance.fetch_add(1);

  const std::string path = FileName();
  auto file =
      boost::make_shared<std::ofstream>(path, std::ios::out | std::ios::trunc | std::ios::binary);

  auto backend = boost::make_shared<logging::sinks::text_ostream_backend>();
  // When the file did not open, records are still formatted and then dropped.
  if (file->is_open()) backend->add_stream(file);
  backend->auto_flush(true);
  // A message that ends with a line feed still gets its own terminating one.
  backend->set_auto_newline_mode(logging::sinks::auto_newline_mode::always_insert);

  d->sink = boost::make_shared<Sink>(backend);
  d->sink->set_formatter(&FormatRecord);
  d->sink->set_filter([instance](const logging::attribute_value_set& values) {
    auto id = logging::extract<unsigned>(kInstanceAttribute, values);
    return id && *id == instance;
  });

  d->core = logging::core::get();
  d->core->add_sink(d->sink);
  logging::add_common_attributes();

  d->logger.add_attribute("TimeStamp", logging::attributes::local_clock());
  d->logger.add_attribute("Process", logging::attributes::current_process_name());
  d->logger.add_attribute(kInstanceAttribute, logging::attributes::constant<unsigned>(instance));
}

UvLog::~UvLog() {
  d->core->remove_sink(d->sink);
  d->sink->flush();
}

std::shared_ptr<UvLog> UvLog::Instance() {
  InstanceSlot& slot = TheInstance();
  std::lock_guard<std::mutex> lock(slot.mutex);
  if (!slot.log) slot.log.reset(new UvLog());
  return slot.log;
}

void UvLog::Log(const std::string& file, int line, uvlog::MessageTypeEnum severity,
                const std::string& message) {
  {
    std::lock_guard<std::mutex> lock(d->collectedMutex);
    if (d->startPending) {
      d->startPending = false;
      // Written under the lock so that no other thread's record precedes it.
      WriteRecord(__FILE__, kStartLogLine, uvlog::debug, "Start Log");
    }
    if (severity != uvlog::debug) d->collected.emplace_back(severity, message);
  }
  WriteRecord(file, line, severity, message);
}

void UvLog::WriteRecord(const std::string& file, int line, uvlog::MessageTypeEnum severity,
                        const std::string& message) {
  try {
    logging::record rec = d->logger.open_record(logging::keywords::severity = severity);
    if (!rec) return;
    rec.attribute_values().insert("LineNumber", logging::attributes::make_attribute_value(line));
    rec.attribute_values().insert("FileName", logging::attributes::make_attribute_value(file));
    {
      logging::record_ostream strm(rec);
      strm << message;
      strm.flush();
    }
    d->logger.push_record(std::move(rec));
  } catch (...) {
    // Writing never reports a failure to its caller.
  }
}

std::size_t UvLog::CollectedCount() const {
  std::lock_guard<std::mutex> lock(d->collectedMutex);
  return d->collected.size();
}

UvLog::Messages UvLog::TakeCollected() {
  std::lock_guard<std::mutex> lock(d->collectedMutex);
  Messages out;
  out.swap(d->collected);
  return out;
}

std::string UvLog::CollectedText() {
  std::string text;
  for (const Message& m : TakeCollected()) {
    text += "---";
    text += m.second;
    text += "\n\n";
  }
  return text;
}

void UvLog::SetFileNameProvider(FileNameProvider provider) {
  ProviderSlot& slot = Provider();
  std::lock_guard<std::mutex> lock(slot.mutex);
  slot.provider = std::move(provider);
}

std::string UvLog::FileName() {
  FileNameProvider provider;
  {
    ProviderSlot& slot = Provider();
    std::lock_guard<std::mutex> lock(slot.mutex);
    provider = slot.provider;
  }
  if (provider) return provider();

  boost::system::error_code ec;
  boost::filesystem::path folder = boost::filesystem::temp_directory_path(ec);
  if (ec) folder = "/tmp";
  boost::filesystem::path name = boost::filesystem::unique_path("%%%%-%%%%-%%%%-%%%%", ec);
  if (ec) name = "0000-0000-0000-0000";
  return (folder / name).string() + "debug.log";
}

namespace detail {

void ResetUvLogInstance() {
  std::shared_ptr<UvLog> old;
  {
    InstanceSlot& slot = TheInstance();
    std::lock_guard<std::mutex> lock(slot.mutex);
    old.swap(slot.log);
  }
}

}  // namespace detail

}  // namespace uvo
