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

# The thread build's test programs run Qt GUI's stripes of work on the thread
# that asks for them instead of Qt's own pool, whose hand-overs the thread
# check cannot see (cmake/tsan_gui_stripes.cpp).
if("thread" IN_LIST HUELOOM_SANITIZE AND BUILD_TESTING)
    add_library(hueloom_tsan_gui_stripes OBJECT "${CMAKE_CURRENT_LIST_DIR}/tsan_gui_stripes.cpp")
    target_link_libraries(hueloom_tsan_gui_stripes PRIVATE Qt6::Core)
endif()

# The fuzz build (scripts/fuzz): every target carries libFuzzer's coverage
# hooks, AddressSanitizer and UndefinedBehaviorSanitizer, so the harnesses
# under fuzz/ are guided through the libraries' own code.
option(HUELOOM_FUZZ "Build the libFuzzer harnesses under fuzz/ (clang only)" OFF)
if(HUELOOM_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "HUELOOM_FUZZ needs clang: -DCMAKE_CXX_COMPILER=clang++")
    endif()
    if(HUELOOM_SANITIZE)
        message(FATAL_ERROR "HUELOOM_FUZZ brings its own sanitizers; leave HUELOOM_SANITIZE empty")
    endif()
    add_compile_options(
        "$<$<COMPILE_LANGUAGE:CXX>:-fsanitize=fuzzer-no-link,address,undefined;-fno-sanitize-recover=all;-fno-omit-frame-pointer>")
    add_link_options(-fsanitize=address,undefined)
endif()

# Hardening as Debian builds its packages (dpkg-buildflags with
# hardening=+all): fortified C library calls, stack protection, read-only
# relocations bound at start, a position-independent executable. The C
# library fortifies only optimised code, so Debug builds go without it, and
# so do sanitizer builds, whose run-time checks take its place.
option(HUELOOM_HARDENING "Build with the hardening options Debian packages use" ON)
set(hueloom_hardening OFF)
if(HUELOOM_HARDENING AND UNIX AND NOT APPLE AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    set(hueloom_hardening ON)
    set(hueloom_hardening_compile_options
        -fstack-protector-strong -fstack-clash-protection -Wformat -Werror=format-security)
    if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|i.86)$")
        list(APPEND hueloom_hardening_compile_options -fcf-protection)
    endif()
    if(NOT HUELOOM_SANITIZE AND NOT HUELOOM_FUZZ)
        list(APPEND hueloom_hardening_compile_options
            "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-D_FORTIFY_SOURCE=2>")
    endif()
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
    include(CheckPIESupported)
    check_pie_supported()
endif()

function(hueloom_target_defaults target)
    target_compile_definitions(${target} PRIVATE
        QT_NO_CONTEXTLESS_CONNECT
        QT_NO_CAST_FROM_ASCII
        QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    )
    if(hueloom_hardening)
        target_compile_options(${target} PRIVATE
            "$<$<COMPILE_LANGUAGE:CXX>:${hueloom_hardening_compile_options}>")
        target_link_options(${target} PRIVATE -Wl,-z,relro -Wl,-z,now)
    endif()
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
    if(TARGET hueloom_tsan_gui_stripes)
        target_link_libraries(${name} PRIVATE hueloom_tsan_gui_stripes)
    endif()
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
