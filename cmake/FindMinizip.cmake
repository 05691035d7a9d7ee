# minizip, zlib's library for ZIP archives, as the imported target
# Minizip::Minizip. On Linux it is Debian's (libminizip-dev). For Windows,
# scripts/build-minizip-windows builds the same source into a static
# library and names its folder in MINIZIP_ROOT; zlib is then linked
# statically too, so no DLL of either ships.
set(MINIZIP_ROOT "" CACHE PATH "The folder of a minizip built for this target")

set(_minizip_hints)
if(MINIZIP_ROOT)
    set(_minizip_hints HINTS "${MINIZIP_ROOT}" NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH)
    set(ZLIB_USE_STATIC_LIBS ON)
endif()
find_path(MINIZIP_INCLUDE_DIR minizip/unzip.h PATH_SUFFIXES include ${_minizip_hints})
find_library(MINIZIP_LIBRARY NAMES minizip PATH_SUFFIXES lib ${_minizip_hints})
find_package(ZLIB QUIET)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(Minizip
    REQUIRED_VARS MINIZIP_LIBRARY MINIZIP_INCLUDE_DIR ZLIB_FOUND)

if(Minizip_FOUND AND NOT TARGET Minizip::Minizip)
    add_library(Minizip::Minizip UNKNOWN IMPORTED)
    set_target_properties(Minizip::Minizip PROPERTIES
        IMPORTED_LOCATION "${MINIZIP_LIBRARY}"
        INTERFACE_INCLUDE_DIRECTORIES "${MINIZIP_INCLUDE_DIR}"
        INTERFACE_LINK_LIBRARIES ZLIB::ZLIB)
endif()
mark_as_advanced(MINIZIP_INCLUDE_DIR MINIZIP_LIBRARY)
