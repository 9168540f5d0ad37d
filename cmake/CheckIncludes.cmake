# Fails the build on an include that points the wrong way. A layer sees the layers before it; an area sees
# every layer, itself, and the programs.h of the other areas. The shell stands above the areas, so of them only
# the sample winery, which starts a session as the shell does, may include it.
cmake_minimum_required(VERSION 3.25)
set(layers values database forms platform runtime)

file(GLOB_RECURSE files RELATIVE ${SOURCES} ${SOURCES}/*.h ${SOURCES}/*.cpp)
list(FILTER files INCLUDE REGEX "/")
foreach(file IN LISTS files)
    string(REGEX MATCH "^[^/]+" owner ${file})
    list(FIND layers ${owner} ownerRank)
    file(STRINGS ${SOURCES}/${file} includes REGEX "^#include \"")
    foreach(line IN LISTS includes)
        string(REGEX MATCH "\"(([^/\"]+)[^\"]*)\"" _ "${line}")
        set(header ${CMAKE_MATCH_1})
        set(folder ${CMAKE_MATCH_2})
        list(FIND layers ${folder} rank)
        # The screens' rules know nothing of the widgets that show them.
        if(file MATCHES "^forms/rules/" AND header MATCHES "^forms/" AND NOT header MATCHES "^forms/rules/")
            message(SEND_ERROR "src/${file} may not include ${header}: the rules know no widgets")
            continue()
        endif()
        if(folder STREQUAL "shell" AND NOT owner MATCHES "^(shell|sample_winery)$")
            message(SEND_ERROR "src/${file} may not include ${header}: only the shell and the sample winery see "
                               "the shell. What the areas share belongs in a layer or in an area's programs.h.")
            continue()
        endif()
        if(folder STREQUAL owner
           OR (ownerRank EQUAL -1 AND (rank GREATER -1 OR header STREQUAL "${folder}/programs.h"))
           OR (rank GREATER -1 AND rank LESS ownerRank))
            continue()
        endif()
        message(SEND_ERROR "src/${file} may not include ${header}")
    endforeach()
endforeach()
