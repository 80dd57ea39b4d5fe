// The class objects of Tools, CTracker and CErr.
#pragma once
#include <windows.h>

namespace torvane::component {

// DllGetClassObject's work: CLASS_E_CLASSNOTAVAILABLE and *ppv = NULL for other classes.
HRESULT GetClassObject(REFCLSID clsid, REFIID iid, void** ppv) noexcept;

}  // namespace torvane::component
