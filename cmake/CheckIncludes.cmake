# Fails the build on an include that points the wrong way. A layer sees the layers before it (values, database,
# forms, platform, ui, runtime), so the program's own widgets in ui/ know nothing of the runtime above them. An area sees every
# layer, itself, and the programs.h of the areas before it in the areas' order, which docs/architecture.md lists
# under "The areas' order" (lines "1. `companies/`: ..."); every folder of src/ that is not a layer is an area,
# and must stand in that list.
cmake_minimum_required(VERSION 3.25)
# The layers come from src/CMakeLists.txt, which makes a target of each, in their order.
string(REPLACE "," ";" layers "${LAYERS}")
string(REPLACE ";" ", " layerNames "${layers}")

file(STRINGS ${ORDER} lines REGEX "^[0-9]+\\. `[a-z_]+/`: ")
set(areas)
foreach(line IN LISTS lines)
    string(REGEX MATCH "^[0-9]+\\. `([a-z_]+)/`" _ "${line}")
    if(NOT IS_DIRECTORY ${SOURCES}/${CMAKE_MATCH_1})
        message(SEND_ERROR "docs/architecture.md places src/${CMAKE_MATCH_1}/ in the areas' order, but it does not exist")
    endif()
    list(APPEND areas ${CMAKE_MATCH_1})
endforeach()
# The tree at the head of the page names the layers in the same order, each on a line of its own.
file(STRINGS ${ORDER} tree REGEX "^  [a-z_]+/  ")
set(listed)
foreach(line IN LISTS tree)
    string(REGEX MATCH "^  ([a-z_]+)/" _ "${line}")
    if(NOT CMAKE_MATCH_1 IN_LIST areas)
        list(APPEND listed ${CMAKE_MATCH_1})
    endif()
endforeach()
if(NOT listed STREQUAL layers)
    string(REPLACE ";" ", " listedNames "${listed}")
    message(SEND_ERROR "docs/architecture.md lists the layers as ${listedNames}, but the build makes them in the "
                       "order ${layerNames}: let the page and src/CMakeLists.txt agree")
endif()
file(GLOB folders LIST_DIRECTORIES true RELATIVE ${SOURCES} ${SOURCES}/*)
foreach(folder IN LISTS folders)
    if(IS_DIRECTORY ${SOURCES}/${folder} AND NOT folder IN_LIST layers AND NOT folder IN_LIST areas)
        message(SEND_ERROR "src/${folder}/ is an area that the areas' order in docs/architecture.md does not place: "
                           "give it the line of the areas that it uses")
    endif()
endforeach()

file(GLOB_RECURSE files RELATIVE ${SOURCES} ${SOURCES}/*.h ${SOURCES}/*.cpp)
list(FILTER files INCLUDE REGEX "/")
foreach(file IN LISTS files)
    string(REGEX MATCH "^[^/]+" owner ${file})
    list(FIND layers ${owner} ownerRank)
    list(FIND areas ${owner} ownerPlace)
    file(STRINGS ${SOURCES}/${file} includes REGEX "^#include \"")
    foreach(line IN LISTS includes)
        string(REGEX MATCH "\"(([^/\"]+)[^\"]*)\"" _ "${line}")
        set(header ${CMAKE_MATCH_1})
        set(folder ${CMAKE_MATCH_2})
        list(FIND layers ${folder} rank)
        list(FIND areas ${folder} place)
        # The screens' rules know nothing of the widgets that show them.
        if(file MATCHES "^forms/rules/" AND header MATCHES "^forms/" AND NOT header MATCHES "^forms/rules/")
            message(SEND_ERROR "src/${file} may not include ${header}: the rules know no widgets")
        elseif(folder STREQUAL owner OR (rank GREATER -1 AND (ownerRank EQUAL -1 OR rank LESS ownerRank)))
            continue()
        elseif(rank EQUAL -1 AND place EQUAL -1)
            message(SEND_ERROR "src/${file} may not include ${header}: an include names its folder under src/, a "
                               "layer or an area")
        elseif(ownerRank GREATER -1)
            message(SEND_ERROR "src/${file} may not include ${header}: a layer sees only the layers before it "
                               "(${layerNames}), never an area")
        elseif(NOT header STREQUAL "${folder}/programs.h")
            message(SEND_ERROR "src/${file} may not include ${header}: an area reaches another only through its "
                               "programs.h")
        elseif(place GREATER_EQUAL ownerPlace)
            message(SEND_ERROR "src/${file} may not include ${header}: ${owner}/ comes before ${folder}/ in the "
                               "areas' order (docs/architecture.md), and uses only the areas before it. Move what "
                               "both need to ${owner}/, or let the shell hand ${owner}/ a link to it.")
        endif()
    endforeach()
endforeach()
