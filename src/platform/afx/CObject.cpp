#include "platform/afx/CObject.h"

#include <cstring>
#include <map>
#include <mutex>
#include <string>

namespace {

std::mutex& RegistryMutex() {
  static std::mutex m;
  return m;
}

std::map<std::string, CRuntimeClass*>& Registry() {
  static std::map<std::string, CRuntimeClass*> registry;
  return registry;
}

}  // namespace

CObject* CRuntimeClass::CreateObject() const {
  return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
  if (!base) return FALSE;
  for (const CRuntimeClass* c = this; c; c = c->BaseClass()) {
    if (c == base) return TRUE;
  }
  return FALSE;
}

void CRuntimeClass::Register(CRuntimeClass* runtimeClass) {
  if (!runtimeClass || !runtimeClass->m_lpszClassName) return;
  std::lock_guard<std::mutex> lock(RegistryMutex());
  Registry()[runtimeClass->m_lpszClassName] = runtimeClass;
}

CRuntimeClass* CRuntimeClass::FromName(const char* className) {
  if (!className) return nullptr;
  if (std::strcmp(className, "CObject") == 0) return CObject::GetThisClass();
  std::lock_guard<std::mutex> lock(RegistryMutex());
  auto it = Registry().find(className);
  return it == Registry().end() ? nullptr : it->second;
}

CObject* CRuntimeClass::CreateObject(const char* className) {
  CRuntimeClass* runtimeClass = FromName(className);
  return runtimeClass ? runtimeClass->CreateObject() : nullptr;
}

CRuntimeClass* CObject::GetThisClass() {
  static CRuntimeClass runtimeClass = {"CObject", static_cast<int>(sizeof(CObject)), 0xFFFF,
                                       nullptr, nullptr};
  return &runtimeClass;
}

CRuntimeClass* CObject::GetRuntimeClass() const { return GetThisClass(); }

BOOL CObject::IsKindOf(const CRuntimeClass* runtimeClass) const {
  return GetRuntimeClass()->IsDerivedFrom(runtimeClass);
}
