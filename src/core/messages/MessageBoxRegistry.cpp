#include "core/messages/MessageBoxRegistry.h"

#include <list>
#include <map>
#include <mutex>
#include <utility>

namespace {

// Boxes run on the user-interface thread while a worker that asked waits, so
// a registration and its lookup can sit on different threads.
std::mutex& RegistryMutex() {
  static std::mutex mutex;
  return mutex;
}

std::size_t NextId() {
  static std::size_t next = 0;
  return ++next;
}

// Lists, so that the record of an outer box keeps its address while a nested
// box with the same text registers and unregisters.
template <typename Record>
using Registry = std::map<std::string, std::list<std::pair<std::size_t, Record>>>;

Registry<gnMessageCheckBox>& CheckBoxes() {
  static Registry<gnMessageCheckBox> registry;
  return registry;
}

Registry<gnMessageButtonTexts>& ButtonTexts() {
  static Registry<gnMessageButtonTexts> registry;
  return registry;
}

template <typename Record>
Record* Find(Registry<Record>& registry, const std::string& message) {
  const auto it = registry.find(message);
  if (it == registry.end() || it->second.empty()) return nullptr;
  return &it->second.back().second;
}

template <typename Record>
std::size_t Add(Registry<Record>& registry, const std::string& message, Record record) {
  const std::size_t id = NextId();
  registry[message].emplace_back(id, std::move(record));
  return id;
}

template <typename Record>
void Remove(Registry<Record>& registry, const std::string& message, std::size_t id) {
  const auto it = registry.find(message);
  if (it == registry.end()) return;
  it->second.remove_if([id](const auto& e) { return e.first == id; });
  if (it->second.empty()) registry.erase(it);
}

}  // namespace

gnMessageCheckBox* gnFindMessageCheckBox(const std::string& message) {
  std::lock_guard<std::mutex> lock(RegistryMutex());
  return Find(CheckBoxes(), message);
}

const gnMessageButtonTexts* gnFindMessageButtonTexts(const std::string& message) {
  std::lock_guard<std::mutex> lock(RegistryMutex());
  return Find(ButtonTexts(), message);
}

gnMessageCheckBoxRegistration::gnMessageCheckBoxRegistration(const std::string& message, bool* flag,
                                                             const std::string& text)
    : message_(message) {
  std::lock_guard<std::mutex> lock(RegistryMutex());
  id_ = Add(CheckBoxes(), message_, gnMessageCheckBox{flag, text});
}

gnMessageCheckBoxRegistration::~gnMessageCheckBoxRegistration() {
  std::lock_guard<std::mutex> lock(RegistryMutex());
  Remove(CheckBoxes(), message_, id_);
}

gnMessageButtonTextsRegistration::gnMessageButtonTextsRegistration(const std::string& message,
                                                                   const char* first,
                                                                   const char* second,
                                                                   const char* third)
    : message_(message) {
  gnMessageButtonTexts record;
  record.texts[0] = first == nullptr ? std::string() : std::string(first);
  record.texts[1] = second == nullptr ? std::string() : std::string(second);
  record.count = 2;
  if (third != nullptr) {
    record.texts[2] = third;
    record.count = 3;
  }
  std::lock_guard<std::mutex> lock(RegistryMutex());
  id_ = Add(ButtonTexts(), message_, std::move(record));
}

gnMessageButtonTextsRegistration::~gnMessageButtonTextsRegistration() {
  std::lock_guard<std::mutex> lock(RegistryMutex());
  Remove(ButtonTexts(), message_, id_);
}
