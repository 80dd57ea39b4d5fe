// The platform's owners (platform/win32/owners.h) under the names the COM surface uses.
#pragma once
#include "platform/win32/owners.h"

namespace torvane::component {

using platform::win32::Bstr;
using platform::win32::ComPtr;
using platform::win32::ToU16;
using platform::win32::UniqueHkey;
using platform::win32::Variant;
using platform::win32::ViewOf;

}  // namespace torvane::component
