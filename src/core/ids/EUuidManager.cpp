#include "core/ids/EUuidManager.h"

#include <exception>

#include <boost/signals2/signal.hpp>

#include "core/diag/UvLog.h"

namespace uvo {

struct EUuidManager::Impl {
  boost::signals2::signal<void(Modify_enum, const UvUuid&)> modify;
};

EUuidManager::EUuidManager() : m_impl(std::make_unique<Impl>()) {}

EUuidManager::EUuidManager(const EUuidManager& other)
    : m_impl(std::make_unique<Impl>()), m_uuid(other.m_uuid) {}

EUuidManager& EUuidManager::operator=(const EUuidManager& other) {
  if (this == &other) return *this;
  if (other.m_uuid)
    SetUuid(*other.m_uuid);
  else
    ClearUuid();
  return *this;
}

EUuidManager::~EUuidManager() {
  // A slot's exception cannot leave a destructor; note it in the log.
  try {
    ClearUuid();
  } catch (const std::exception& e) {
    try {
      UvLog::Instance()->Log(__FILE__, __LINE__, uvlog::debug, e.what());
    } catch (...) {
    }
  } catch (...) {
  }
}

boost::signals2::connection EUuidManager::ConnectModify(const ModifySlot& slot) {
  return m_impl->modify.connect(slot);
}

UvUuid EUuidManager::GetUuid() const {
  if (!m_uuid) {
    UvUuid made;
    made.Generate();
    m_uuid = made;
  }
  return *m_uuid;
}

std::string EUuidManager::GetUuidText() const { return GetUuid().ToString(); }

bool EUuidManager::GetUuidText(std::string& out) const {
  out = GetUuidText();
  return !out.empty();
}

void EUuidManager::Emit(Modify_enum change) {
  if (!m_uuid) return;
  // A copy, so that a slot that changes this manager does not pull the
  // argument from under the other slots.
  const UvUuid old = *m_uuid;
  m_impl->modify(change, old);
}

void EUuidManager::SetUuid(const UvUuid& uuid) {
  const UvUuid copy = uuid;  // uuid may refer to our own value
  Emit(UUID_REPLACED);
  m_uuid = copy;
}

bool EUuidManager::SetUuidFromText(const std::string& text) {
  Emit(UUID_REPLACED);
  m_uuid = UvUuid(text);
  return m_uuid->valid;
}

void EUuidManager::ClearUuid() {
  Emit(UUID_REMOVED);
  m_uuid.reset();
}

}  // namespace uvo
