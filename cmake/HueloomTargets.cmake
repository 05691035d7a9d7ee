# Shared settings for every Hueloom target.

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

# What a folder's library shows the others: only the headers named here,
# reached as "<folder>/<header>". They are linked into an include folder of
# the library's own, so code that does not link the library cannot include
# them, and a header private to the folder cannot be included from outside.
function(hueloom_public_headers target)
    get_filename_component(folder "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
    set(include_dir "${CMAKE_CURRENT_BINARY_DIR}/include")
    file(MAKE_DIRECTORY "${include_dir}/${folder}")
    foreach(header IN LISTS ARGN)
        set(source "${CMAKE_CURRENT_SOURCE_DIR}/${header}")
        if(NOT EXISTS "${source}")
            message(FATAL_ERROR "${target}: no public header ${header}")
        endif()
        if(CMAKE_HOST_WIN32)
            configure_file("${source}" "${include_dir}/${folder}/${header}" COPYONLY)
        else()
            file(CREATE_LINK "${source}" "${include_dir}/${folder}/${header}" SYMBOLIC)
        endif()
    endforeach()
    target_include_directories(${target} PUBLIC "$<BUILD_INTERFACE:${include_dir}>")
endfunction()
