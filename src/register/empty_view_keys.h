// Removes the keys of the 32-bit view's place below a classes key (WOW6432Node and the keys kept
// per view below it) that hold nothing. Wine 8.0 sends every access a 32-bit program makes below
// the user's classes into WOW6432Node once that key exists, so one left behind empty would change
// where the other 32-bit programs of the prefix find their keys.
#pragma once
#include <windows.h>

namespace torvane::register_tool {

void RemoveEmptyViewKeys(HKEY classes);

// Removes CLSID, Interface and TypeLib below a classes key when they hold nothing. A registration
// for the user makes them where the user's classes had none; after unregistering, the user's
// classes are as they were.
void RemoveEmptyClassLists(HKEY classes);

}  // namespace torvane::register_tool
