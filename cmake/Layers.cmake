# The layers and the directions between them, declared once here (the functions) and in
# engine/CMakeLists.txt and game/CMakeLists.txt (the table). tools/check_layers.py reads the table
# and fails the build on an #include that goes the wrong way; docs/engine.md ("Layers") explains it.

# prank_layer_module(NAME LAYER [INTERNAL] [PATHS path...] [DEPENDS module...])
# Files under PATHS (folders; a path ending in * is a file name prefix) belong to NAME; NAME may
# include the modules it DEPENDS on and, in turn, what those may include. INTERNAL: game code may not
# include it.
function(prank_layer_module name layer)
    cmake_parse_arguments(M "INTERNAL" "" "PATHS;DEPENDS" ${ARGN})
    if(NOT M_PATHS)
        set(M_PATHS ${layer}/${name})
    endif()
    set(internal "")
    if(M_INTERNAL)
        set(internal "internal ")
    endif()
    list(JOIN M_PATHS " " paths)
    list(JOIN M_DEPENDS " " depends)
    set_property(GLOBAL APPEND PROPERTY PRANK_LAYER_TABLE "module ${name} ${layer} ${internal}${paths}")
    if(M_DEPENDS)
        set_property(GLOBAL APPEND PROPERTY PRANK_LAYER_TABLE "depends ${name} ${depends}")
    endif()
endfunction()

# prank_engine_module(NAME [INTERNAL] [PATHS path...] [DEPENDS module...]): a folder of the engine
# library (engine/NAME unless PATHS says otherwise) and the engine modules it may include.
function(prank_engine_module name)
    prank_layer_module(${name} engine ${ARGN})
endfunction()

# prank_layer_allow(FILE HEADER REASON): one file may include one header against the table. Keep
# these few, each with its reason (docs/engine.md lists them).
function(prank_layer_allow file header reason)
    set_property(GLOBAL APPEND PROPERTY PRANK_LAYER_TABLE "allow ${file} ${header} ${reason}")
endfunction()

# prank_layer_third_party(NAME REGEX): headers (as written in #include) that only the engine includes.
function(prank_layer_third_party name regex)
    set_property(GLOBAL APPEND PROPERTY PRANK_LAYER_TABLE "thirdparty ${name} ${regex}")
endfunction()

# prank_game_module(NAME [DEPENDS game_module...]): the game folder game/NAME and the game folders it
# may include (every game folder may include the engine's public headers). When the folder exists it
# becomes the library game_NAME from every source in it, linked to the engine and to the libraries
# of the folders it depends on; a CMakeLists.txt inside it, if any, adds more. A folder not written
# yet is only a row of the table.
function(prank_game_module name)
    cmake_parse_arguments(M "" "" "DEPENDS" ${ARGN})
    prank_layer_module(${name} game DEPENDS ${M_DEPENDS})
    set_property(GLOBAL APPEND PROPERTY PRANK_GAME_MODULES ${name})
    set(dir ${CMAKE_CURRENT_SOURCE_DIR}/${name})
    if(NOT IS_DIRECTORY ${dir})
        return()
    endif()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
    add_library(game_${name} STATIC ${sources})
    target_link_libraries(game_${name} PUBLIC engine)
    foreach(dep ${M_DEPENDS})
        if(NOT IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${dep})
            message(FATAL_ERROR "game/${name} depends on game/${dep}, which does not exist")
        endif()
        target_link_libraries(game_${name} PUBLIC game_${dep})
    endforeach()
    if(EXISTS ${dir}/CMakeLists.txt)
        add_subdirectory(${dir})
    endif()
    set_property(GLOBAL APPEND PROPERTY PRANK_GAME_LIBRARIES game_${name})
endfunction()

# Writes the table and runs the check before any library of the table compiles; the check reruns
# only when a source, the table or the script changed.
function(prank_layer_check)
    find_package(Python3 REQUIRED COMPONENTS Interpreter)
    get_property(rows GLOBAL PROPERTY PRANK_LAYER_TABLE)
    list(JOIN rows "\n" content)
    set(table ${CMAKE_BINARY_DIR}/layers.table)
    set(stamp ${CMAKE_BINARY_DIR}/layers.ok)
    set(script ${CMAKE_SOURCE_DIR}/tools/check_layers.py)
    file(CONFIGURE OUTPUT ${table} CONTENT "${content}\n" @ONLY)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        ${CMAKE_SOURCE_DIR}/engine/*.h ${CMAKE_SOURCE_DIR}/engine/*.cpp
        ${CMAKE_SOURCE_DIR}/game/*.h ${CMAKE_SOURCE_DIR}/game/*.cpp)
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${Python3_EXECUTABLE} ${script} --table ${table} --root ${CMAKE_SOURCE_DIR} --stamp ${stamp}
        DEPENDS ${script} ${table} ${sources}
        COMMENT "Checking the include directions between layers (docs/engine.md, Layers)"
        VERBATIM)
    add_custom_target(prank_layers DEPENDS ${stamp})
    get_property(game_libraries GLOBAL PROPERTY PRANK_GAME_LIBRARIES)
    foreach(lib engine game ${game_libraries})
        add_dependencies(${lib} prank_layers)
    endforeach()
endfunction()
