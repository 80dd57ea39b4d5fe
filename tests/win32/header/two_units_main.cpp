// A program of two files that both include the client header, one C and one C++: it links,
// both files see each identifier at one address, and __uuidof gives the identifiers of the
// interfaces and the classes. Exit code 0 when all holds, 1 otherwise.
#include "Torvane.h"

#include <stdio.h>

extern "C" const GUID* const identifiers_seen_from_c[7];

namespace {

int failures = 0;

void Check(bool ok, const char* what) {
    if (ok) return;
    printf("FAIL %s\n", what);
    ++failures;
}

}  // namespace

int main() {
    const GUID* const here[7] = {&LIBID_Torvane,  &IID__Tools, &CLSID_Tools, &IID__CTracker,
                                 &CLSID_CTracker, &IID__CErr,  &CLSID_CErr};
    for (int i = 0; i < 7; ++i) Check(here[i] == identifiers_seen_from_c[i], "one address for each identifier");
    Check(__uuidof(_Tools) == IID__Tools, "__uuidof(_Tools)");
    Check(__uuidof(Tools) == CLSID_Tools, "__uuidof(Tools)");
    Check(__uuidof(_CTracker) == IID__CTracker, "__uuidof(_CTracker)");
    Check(__uuidof(CTracker) == CLSID_CTracker, "__uuidof(CTracker)");
    Check(__uuidof(_CErr) == IID__CErr, "__uuidof(_CErr)");
    Check(__uuidof(CErr) == CLSID_CErr, "__uuidof(CErr)");
    Check(__uuidof(_CTracker*) == IID__CTracker, "__uuidof of a pointer");
    printf("%s\n", failures ? "failed" : "ok");
    return failures ? 1 : 0;
}
