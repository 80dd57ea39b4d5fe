/* The client header from C: the enumerations, each interface through lpVtbl and through its
   call macros, and the identifiers. Compiled only, never run. */
#define COBJMACROS
#include "Torvane.h"

HRESULT CallEveryMember(_Tools* tools, _CTracker* tracker, _CErr* err, IDispatch* caller);

HRESULT CallEveryMember(_Tools* tools, _CTracker* tracker, _CErr* err, IDispatch* caller) {
    VARIANT_BOOL flag = VARIANT_FALSE;
    LONG number = 0;
    SHORT count = 0;
    BSTR text = NULL;
    StatusCodes status = STAT_Ok;
    ErrorCodes code = ERR_FileNotFound_s;
    ErrorButtons buttons = OKCancel;
    void* other = NULL;
    HRESULT hr = S_OK;

    hr |= tools->lpVtbl->FileExist(tools, text, &flag);
    hr |= _Tools_FileExist(tools, text, &flag);
    hr |= _Tools_ConvertBin2Dec(tools, text, &number);
    hr |= _Tools_QueryInterface(tools, &IID__Tools, &other);

    hr |= _CTracker_get_ViewPort(tracker, &flag);
    hr |= _CTracker_put_ViewPort(tracker, VARIANT_TRUE);
    hr |= _CTracker_get_Filename(tracker, &text);
    hr |= _CTracker_put_Filename(tracker, text);
    hr |= _CTracker_CallTrace(tracker, text);
    hr |= _CTracker_VarTrace(tracker, text);
    hr |= _CTracker_Quit(tracker);

    hr |= _CErr_get_ErrorsLogged(err, &count);
    hr |= _CErr_get_Filename(err, &text);
    hr |= _CErr_put_Filename(err, text);
    hr |= _CErr_Dlg(err, code, buttons, text, &status);
    hr |= _CErr_Dump(err);
    hr |= _CErr_Log(err, caller, text, ERR_Shutdown);
    hr |= err->lpVtbl->Log(err, caller, text, (LONG)status);

    if (IsEqualIID(&IID__CTracker, &CLSID_CTracker) || IsEqualGUID(&LIBID_Torvane, &IID__CErr)) hr |= E_FAIL;
    _CErr_Release(err);
    _CTracker_Release(tracker);
    return _Tools_Release(tools) + hr;
}
