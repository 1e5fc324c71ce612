#pragma once
// The member a data object embeds to own its optional UUID and to announce
// when that UUID is replaced or removed.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/base/SignalsFwd.h"  // ConnectModify returns a connection

#include "core/ids/UvUuid.h"  // the UUID is held by value

namespace uvo {

class EUuidManager {
 public:
  enum Modify_enum { UUID_REPLACED = 0, UUID_REMOVED = 1 };
  using ModifySlot = std::function<void(Modify_enum, const UvUuid&)>;

  EUuidManager();
  // Takes over the source's UUID (a copied object keeps its identity); the
  // source's connections are not copied.
  EUuidManager(const EUuidManager& other);
  // SetUuid with the other's UUID when it has one, else ClearUuid.
  EUuidManager& operator=(const EUuidManager& other);
  // Emits UUID_REMOVED when a UUID is held.
  ~EUuidManager();

  // The slot receives the kind of change and the old UUID; it is called
  // only when a UUID existed before the change.
  boost::signals2::connection ConnectModify(const ModifySlot& slot);

  // The UUID, made (Generate) and stored on first request without a signal.
  UvUuid GetUuid() const;
  // The text form of GetUuid().
  std::string GetUuidText() const;
  // Writes the text form of GetUuid() into out; whether it is not empty.
  bool GetUuidText(std::string& out) const;

  // Emits UUID_REPLACED with the old UUID when there is one, then stores.
  void SetUuid(const UvUuid& uuid);
  // As SetUuid with the UUID parsed from the text; returns its `valid` flag.
  bool SetUuidFromText(const std::string& text);
  // Emits UUID_REMOVED with the old UUID when there is one, then drops it.
  void ClearUuid();
  bool HasUuid() const { return m_uuid.has_value(); }

 private:
  void Emit(Modify_enum change);

  struct Impl;
  std::unique_ptr<Impl> m_impl;
  // Made lazily by the getters, which stay const for their callers.
  mutable std::optional<UvUuid> m_uuid;
};

}  // namespace uvo
