// The client header for C and C++ (Torvane.h) as text, written from the table.
#pragma once
#include <string>

namespace torvane::component::typelib {

struct Library;

std::string ClientHeaderText(const Library& lib);

}  // namespace torvane::component::typelib
