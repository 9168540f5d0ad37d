# Language, warnings, and the tools that keep the build short.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

# Designated initialisers leave members out on purpose; GCC 12 sees uninitialised values in every
# std::variant and std::optional, and overlapping copies in std::string.
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers
                    $<$<CXX_COMPILER_ID:GNU>:-Wno-maybe-uninitialized> $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)

find_program(CCACHE ccache)
if(CCACHE AND UNIX)
    # These settings let ccache work with precompiled headers, and across checkouts.
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

find_program(MOLD mold)
if(MOLD)
    # Keeps start-up and cold code in sections of their own, as GNU ld does. Otherwise the static initialisers
    # of every file lie spread over the whole program, and running them brings nearly all of it into memory.
    add_link_options(-fuse-ld=mold -Wl,-z,keep-text-section-prefix)
    # GCC gives the cold part of a function that it split off an unwind entry even when that part is empty,
    # and mold lists such an entry in the program's table of them at the address where the next cold part
    # begins. The unwinder may then find the empty entry, and an exception thrown through that next part ends
    # the program (tests/forms/unwind_table_test.cpp). Functions are kept whole; unoptimised builds split none.
    add_compile_options($<$<AND:$<CXX_COMPILER_ID:GNU>,$<NOT:$<CONFIG:Debug>>>:-fno-reorder-blocks-and-partition>)
endif()
