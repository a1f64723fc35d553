# Language level, warnings, and the tools that keep builds short.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers
                    -fmacro-prefix-map=${PROJECT_SOURCE_DIR}/=)
# GCC 12 reports these inside the standard library and Qt once it inlines them.
add_compile_options("$<$<CONFIG:Release>:-Wno-maybe-uninitialized;-Wno-restrict>")

if(MORVANE_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

find_program(MORVANE_CCACHE ccache)
if(MORVANE_CCACHE)
    # Relative paths let several checkouts share one cache; the sloppiness is what precompiled headers need. The
    # times of included files stay checked: a header that a merge rewrites while a file compiles would otherwise file
    # an object built from its old text under its new one, for every checkout that shares the cache.
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1 CCACHE_PCH_EXTSUM=1
        CCACHE_SLOPPINESS=pch_defines,time_macros ${MORVANE_CCACHE})
endif()

find_program(MORVANE_MOLD mold)
if(MORVANE_MOLD)
    # Debian's mold can start the read-only-after-relocation range in a page that nothing maps, and the loader then
    # refuses the program ("cannot apply additional memory protection"). Page-aligned segments avoid that.
    add_link_options(-fuse-ld=mold -Wl,-z,separate-loadable-segments)
endif()
