# One place for the options of every target.

set(POS_LAYERS "" CACHE INTERNAL "libraries from the bottom up")

function(pos_target_options target)
    # A unity build includes the sources into one file, so GCC takes them for headers and warns
    # about every coroutine frame that holds a file-local type: not a fault there.
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-subobject-linkage)
endfunction()

# pos_add_library(name SOURCES ... LINKS ...)
function(pos_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_LINKS})
    pos_target_options(${name})
    set(POS_LAYERS ${POS_LAYERS} ${name} CACHE INTERNAL "libraries from the bottom up")
    set_property(GLOBAL APPEND PROPERTY POS_LAYER_LINKS_${name} ${ARG_LINKS})
endfunction()

# pos_add_test(name SOURCES ... LINKS ...): one executable per test folder.
function(pos_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE pos_test_main ${ARG_LINKS})
    pos_target_options(${name})
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        PROPERTIES FIXTURES_REQUIRED pos_db_template TIMEOUT 300)
endfunction()

# Fails the configure step when a library links to one above it.
function(pos_check_layering)
    set(seen "")
    foreach(lib ${POS_LAYERS})
        get_property(links GLOBAL PROPERTY POS_LAYER_LINKS_${lib})
        foreach(dep ${links})
            list(FIND POS_LAYERS ${dep} depIndex)
            if(NOT depIndex EQUAL -1)
                list(FIND seen ${dep} seenIndex)
                if(seenIndex EQUAL -1)
                    message(FATAL_ERROR "${lib} links upward to ${dep}")
                endif()
            endif()
        endforeach()
        list(APPEND seen ${lib})
    endforeach()
endfunction()
