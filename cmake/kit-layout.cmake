# Where the release kit puts a Windows build's files, per architecture: bin/x86, lib/x64, ...
# (the kit column of cmake/architectures.txt). Every install() rule of the kit takes its
# destination from here.
set(TORVANE_KIT_ARCH ${TORVANE_ARCH_KIT})
set(TORVANE_KIT_BINDIR bin/${TORVANE_KIT_ARCH})            # Torvane.dll, torvane-register.exe
set(TORVANE_KIT_LIBDIR lib/${TORVANE_KIT_ARCH})            # Torvane.tlb
set(TORVANE_KIT_MANIFESTDIR manifests/${TORVANE_KIT_ARCH}) # registration-free samples
set(TORVANE_KIT_INCLUDEDIR include)                        # Torvane.h (one for both)
set(TORVANE_KIT_EXAMPLESDIR examples)
set(TORVANE_KIT_DOCDIR docs)
