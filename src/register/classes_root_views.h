// Registry calls that name HKEY_CLASSES_ROOT together with a registry view (KEY_WOW64_32KEY or
// KEY_WOW64_64KEY) sent to a given key with the same view.
//
// With HKEY_CLASSES_ROOT overridden (RegOverridePredefKey), the system maps it to the override
// for every call, and a view then selects within the override's tree. Wine 8.0 maps it only for
// calls without a view: those with one open the machine's classes, so a per-user registration
// would write and delete keys of the machine's (the type library's interfaces in the other
// architecture's view, the DLL's removal of its keys in both views). While an object of this
// class lives, the calls of the given modules' import tables go through a mapping that does what
// the system's does; where the system does it already, the mapping changes nothing.
#pragma once
#include <windows.h>

#include <initializer_list>
#include <vector>

namespace torvane::registration {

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

}  // namespace torvane::registration
