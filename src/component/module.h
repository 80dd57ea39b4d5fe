// The DLL itself: its instance handle, its path and the count of what keeps it loaded.
#pragma once
#include <windows.h>

#include <string>

namespace torvane::component {

void SetModuleInstance(HINSTANCE instance) noexcept;
HINSTANCE ModuleInstance() noexcept;
// Full path of the DLL file; empty when it cannot be read.
std::wstring ModulePath();

// Live instances of the library's classes.
void AddInstance() noexcept;
void RemoveInstance() noexcept;
// Locks taken with IClassFactory::LockServer.
void AddLock() noexcept;
bool RemoveLock() noexcept;  // false when no lock was held
// References to the class objects that clients hold: their code must stay loaded too. The class
// object keeps its calls balanced.
void AddClassObjectReference() noexcept;
void RemoveClassObjectReference() noexcept;
// True while any instance, lock or class-object reference is held.
bool ModuleInUse() noexcept;

}  // namespace torvane::component
