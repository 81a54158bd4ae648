# The flags Debian builds its own packages with (Debian 12's dpkg-buildflags, with bindnow), for
# the Linux build of the game and of everything built beside it: stack protector, fortified C
# library calls, format checks, read-only relocations bound at start-up, a position-independent
# executable. Left out where they do not belong: the sanitizers' and the fuzzers' builds bring their
# own run-time checks in place of these, and the Windows release and the page are built by other
# toolchains.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND NOT CMAKE_CROSSCOMPILING
    AND NOT QUADERFLUCHT_SANITIZE AND NOT QUADERFLUCHT_FUZZ)
    set(QUADERFLUCHT_HARDENED ON)
    add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
    # The C library fortifies its calls only in optimised code (and warns without optimisation).
    add_compile_definitions($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
    add_link_options(LINKER:-z,relro LINKER:-z,now)
    # Debian's compilers make position-independent executables by default; asked for, any does.
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
    include(CheckPIESupported)
    check_pie_supported()
else()
    set(QUADERFLUCHT_HARDENED OFF)
endif()
