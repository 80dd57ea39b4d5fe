// Registry calls that name HKEY_CLASSES_ROOT, sent to a given classes key (the user's) at the
// place where 64-bit Windows keeps each key for the call's registry view.
//
// With HKEY_CLASSES_ROOT overridden (RegOverridePredefKey), the system maps it to the override.
// Wine 8.0 does so only for calls without a view (KEY_WOW64_32KEY or KEY_WOW64_64KEY): those with
// one open the machine's classes, so a per-user registration would write and delete keys of the
// machine's (the type library's interfaces in the other architecture's view, the DLL's removal of
// its keys in both views). Nor does it keep the user's classes for 32-bit programs as Windows
// does: a fresh prefix keeps nothing apart, so the x86 and x64 registrations would share one
// class key and overwrite each other's server; once WOW6432Node exists there, it keeps
// everything apart. While an object of this class lives, the calls of the given modules' import
// tables that name HKEY_CLASSES_ROOT go to the key at its place for their view
// (classes_view_paths.h), through the 64-bit view, the same on Windows and on Wine; on a system
// with one view, to the same path below the key.
#pragma once
#include <windows.h>

#include <initializer_list>
#include <vector>

#include "register/system_views.h"

namespace torvane::register_tool {

class ClassesRootViews {
public:
    // root stays open for the object's lifetime; one object at a time.
    ClassesRootViews(HKEY root, std::initializer_list<HMODULE> modules);
    ~ClassesRootViews();
    ClassesRootViews(const ClassesRootViews&) = delete;
    ClassesRootViews& operator=(const ClassesRootViews&) = delete;

private:
    struct Patch {
        void** slot;
        void* original;
    };
    std::vector<Patch> patches_;
};

}  // namespace torvane::register_tool
