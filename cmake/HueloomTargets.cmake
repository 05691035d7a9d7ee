# Shared settings for every Hueloom target.

# Sanitizers for the whole build, a list as in -DHUELOOM_SANITIZE="address;undefined".
# They are set for the directory rather than per target so that the targets
# Qt's commands add on their own (the object library of the embedded
# pictures) are built alike and every executable links the runtimes. An
# undefined-behaviour finding ends the program, so it fails its test.
set(HUELOOM_SANITIZE "" CACHE STRING
    "Sanitizers for every target, a list of: address, undefined, leak, thread")
if(HUELOOM_SANITIZE)
    foreach(sanitizer IN LISTS HUELOOM_SANITIZE)
        if(NOT sanitizer MATCHES "^(address|undefined|leak|thread)$")
            message(FATAL_ERROR "HUELOOM_SANITIZE: unknown sanitizer '${sanitizer}'")
        endif()
    endforeach()
    if(MSVC)
        if(NOT HUELOOM_SANITIZE STREQUAL "address")
            message(FATAL_ERROR "HUELOOM_SANITIZE: MSVC has the address sanitizer only")
        endif()
        add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:/fsanitize=address>")
    else()
        list(JOIN HUELOOM_SANITIZE "," sanitizers)
        add_compile_options(
            "$<$<COMPILE_LANGUAGE:CXX>:-fsanitize=${sanitizers};-fno-sanitize-recover=all;-fno-omit-frame-pointer>")
        add_link_options("-fsanitize=${sanitizers}")
    endif()
endif()

function(hueloom_target_defaults target)
    target_compile_definitions(${target} PRIVATE
        QT_NO_CONTEXTLESS_CONNECT
        QT_NO_CAST_FROM_ASCII
        QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    )
    # C++ only: the resource compilers (rc, windres) reject these options.
    if(MSVC)
        target_compile_options(${target} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:/W4;/utf-8>")
    else()
        target_compile_options(${target} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:-Wall;-Wextra;-Wpedantic>")
    endif()
endfunction()

# One Qt Test executable per test file, run by CTest on the offscreen platform.
function(hueloom_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES;LABELS" ${ARGN})
    qt_add_executable(${name} ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES MACOSX_BUNDLE OFF WIN32_EXECUTABLE OFF)
    hueloom_target_defaults(${name})
    target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBRARIES})
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
        TIMEOUT 120)
    if(ARG_LABELS)
        set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
    endif()
endfunction()
