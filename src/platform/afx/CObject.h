#pragma once
// Root of the class library: run-time class information, kind tests and
// creation of objects by class (for classes declared with DYNCREATE).

#include "platform/win/WinDef.h"

class CObject;

struct CRuntimeClass {
  const char* m_lpszClassName;
  int m_nObjectSize;
  UINT m_wSchema;
  CObject* (*m_pfnCreateObject)();        // null: not creatable by class
  CRuntimeClass* (*m_pfnGetBaseClass)();  // null for CObject

  // A new object of the class, or null when the class is not creatable.
  CObject* CreateObject() const;
  BOOL IsDerivedFrom(const CRuntimeClass* base) const;
  CRuntimeClass* BaseClass() const { return m_pfnGetBaseClass ? m_pfnGetBaseClass() : nullptr; }

  // Classes made known by IMPLEMENT_DYNAMIC / IMPLEMENT_DYNCREATE.
  static CRuntimeClass* FromName(const char* className);
  static CObject* CreateObject(const char* className);
  static void Register(CRuntimeClass* runtimeClass);
};

class CObject {
 public:
  virtual ~CObject() = default;
  virtual CRuntimeClass* GetRuntimeClass() const;
  BOOL IsKindOf(const CRuntimeClass* runtimeClass) const;
  static CRuntimeClass* GetThisClass();

 protected:
  CObject() = default;

 public:
  CObject(const CObject&) = delete;
  CObject& operator=(const CObject&) = delete;
};

#define RUNTIME_CLASS(class_name) (class_name::GetThisClass())

#define DECLARE_DYNAMIC(class_name)     \
 public:                                \
  static CRuntimeClass* GetThisClass(); \
  CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
  DECLARE_DYNAMIC(class_name)         \
  static CObject* CreateObject();

#define KYR_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, create_fn)                   \
  CRuntimeClass* class_name::GetThisClass() {                                                \
    static CRuntimeClass runtimeClass = {#class_name, static_cast<int>(sizeof(class_name)),  \
                                         0xFFFF, create_fn, &base_class_name::GetThisClass}; \
    static const bool registered = (CRuntimeClass::Register(&runtimeClass), true);           \
    (void)registered;                                                                        \
    return &runtimeClass;                                                                    \
  }                                                                                          \
  CRuntimeClass* class_name::GetRuntimeClass() const { return class_name::GetThisClass(); }  \
  [[maybe_unused]] static const CRuntimeClass* const kyrRegistered_##class_name =            \
      class_name::GetThisClass();

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
  KYR_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)         \
  CObject* class_name::CreateObject() { return new class_name; } \
  KYR_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, &class_name::CreateObject)

// The object as the class when it is one, else null.
#define DYNAMIC_DOWNCAST(class_name, object) \
  (::KyrDowncast<class_name>(object, RUNTIME_CLASS(class_name)))
#define STATIC_DOWNCAST(class_name, object) DYNAMIC_DOWNCAST(class_name, object)

template <typename T>
T* KyrDowncast(CObject* object, const CRuntimeClass* runtimeClass) {
  return object && object->IsKindOf(runtimeClass) ? static_cast<T*>(object) : nullptr;
}
template <typename T>
const T* KyrDowncast(const CObject* object, const CRuntimeClass* runtimeClass) {
  return object && object->IsKindOf(runtimeClass) ? static_cast<const T*>(object) : nullptr;
}
