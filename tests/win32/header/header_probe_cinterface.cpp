// C++ with CINTERFACE: the C layout, as the system's own interfaces then have it. Compiled only.
#define CINTERFACE
#define COBJMACROS
#include "Torvane.h"

HRESULT CallThroughTheTable(_CTracker* tracker, BSTR text);

HRESULT CallThroughTheTable(_CTracker* tracker, BSTR text) {
    void* other = nullptr;
    HRESULT hr = _CTracker_QueryInterface(tracker, __uuidof(_CTracker), &other);
    hr |= tracker->lpVtbl->CallTrace(tracker, text);
    hr |= _CTracker_VarTrace(tracker, text);
    return static_cast<HRESULT>(_CTracker_Release(tracker)) + hr;
}
