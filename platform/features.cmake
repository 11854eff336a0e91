# The optional libraries of the platform layer, looked for once before any folder is added. Each
# result is a variable every folder sees (for what it links or builds) and a line of the
# generated platform/config.h (for the code); without a library its feature is left out.

# The metafile libraries, used by the converter program (platform/metafile) alone.
find_library(EMF2SVG_LIBRARY emf2svg)
find_path(EMF2SVG_INCLUDE_DIR emf2svg.h)
if(EMF2SVG_LIBRARY AND EMF2SVG_INCLUDE_DIR)
    set(VELLORA_HAVE_EMF2SVG ON)
else()
    set(VELLORA_HAVE_EMF2SVG OFF)
    message(STATUS "libemf2svg not found: .emf pictures will not load")
endif()
pkg_check_modules(LIBWMF IMPORTED_TARGET libwmf)
if(LIBWMF_FOUND)
    set(VELLORA_HAVE_LIBWMF ON)
else()
    set(VELLORA_HAVE_LIBWMF OFF)
    message(STATUS "libwmf not found: .wmf pictures will not load")
endif()

# The office suite driven through its UNO bridge (platform/office), when the suite and its SDK
# are installed (Debian: libreoffice-impress, libreoffice-dev). office_program, office_sdk_lib
# and office_cppumaker are where the binding finds them.
option(VELLORA_OFFICE "Build the office binding when the office SDK is found" ON)
set(VELLORA_OFFICE_DIR /usr/lib/libreoffice CACHE PATH "Office suite installation that carries its SDK")
set(VELLORA_OFFICE_INCLUDE /usr/include/libreoffice CACHE PATH "Office SDK headers")
set(office_program ${VELLORA_OFFICE_DIR}/program)
set(office_sdk_lib ${VELLORA_OFFICE_DIR}/sdk/lib)
set(office_cppumaker ${VELLORA_OFFICE_DIR}/sdk/bin/cppumaker)
if(VELLORA_OFFICE AND EXISTS ${office_cppumaker} AND EXISTS ${VELLORA_OFFICE_INCLUDE}/sal/config.h
   AND EXISTS ${office_program}/types.rdb AND EXISTS ${office_program}/types/offapi.rdb
   AND EXISTS ${office_sdk_lib}/libuno_cppu.so)
    set(VELLORA_HAVE_OFFICE ON)
else()
    set(VELLORA_HAVE_OFFICE OFF)
    message(STATUS "Office SDK not found: slide shows cannot be run by this build")
endif()

configure_file(${CMAKE_CURRENT_LIST_DIR}/config.h.in ${PROJECT_BINARY_DIR}/include/platform/config.h)
add_library(vl_platform_config INTERFACE)
target_include_directories(vl_platform_config INTERFACE ${PROJECT_BINARY_DIR}/include)
