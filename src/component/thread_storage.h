// The DLL's own storage of the runtime's thread-local variables (the compilers emulate them
// through __emutls_get_address), on one TLS index that goes back to the process at unload.
#pragma once

namespace torvane::component {

// Frees the calling thread's variables (a thread leaving the process).
void ReleaseThreadStorage() noexcept;

// Frees every thread's variables and gives the TLS index back (the DLL being unloaded; no
// thread runs its code any more).
void ReleaseAllThreadStorage() noexcept;

}  // namespace torvane::component
