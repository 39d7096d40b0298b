# Cross build for 64-bit ARM on a Debian machine of another architecture:
# Debian's cross compiler, the :arm64 libraries installed beside the
# machine's own through multiarch, and qemu-user to run what was built (the
# font table generator during the build, the tests under ctest).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# pkg-config reads the arm64 .pc files, never the build machine's. The
# iCalendar development files cannot be installed for two architectures at
# once; the Makefile unpacks the arm64 ones under build/ (tools/arm64_libical.sh).
get_filename_component(_zorvantic_source_dir ${CMAKE_CURRENT_LIST_DIR} DIRECTORY)
set(ENV{PKG_CONFIG_LIBDIR}
    "/usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig:${_zorvantic_source_dir}/build/arm64-libical/pkgconfig")

# The arm64 dynamic loader and libraries are found where multiarch put
# them (libc6:arm64 and the others). qemu's -L /usr/aarch64-linux-gnu would
# find the cross compiler's copies instead, but under it a forked child
# never runs (qemu-user 7.2), and the terminal tests fork.
# By its whole path, so that a test that narrows PATH (to hide a program
# from the one it runs) still starts it.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/qemu-aarch64)
