/* One of two files of one program that both include the client header: the addresses of the
   identifiers as this file sees them. */
#include "Torvane.h"

const GUID* const identifiers_seen_from_c[7] = {&LIBID_Torvane,  &IID__Tools, &CLSID_Tools, &IID__CTracker,
                                                &CLSID_CTracker, &IID__CErr,  &CLSID_CErr};
