# The libraries of the browser build, under the target names the desktop build finds installed.
# Header-only libraries come from the machine's Debian packages (through a folder that holds only
# them, so that no host header reaches the WebAssembly compiler); the C libraries are compiled from
# the sources scripts/web.sh fetched into TIDORA_WEB_SOURCES.

set(TIDORA_WEB_SOURCES "" CACHE PATH "Folder with the C library sources of the browser build (scripts/web.sh fills it)")
if(NOT IS_DIRECTORY "${TIDORA_WEB_SOURCES}")
  message(FATAL_ERROR "TIDORA_WEB_SOURCES is not set to a folder: build for the browser with scripts/web.sh")
endif()
enable_language(C)

function(tidora_web_source_folder out pattern)
  file(GLOB found LIST_DIRECTORIES true "${TIDORA_WEB_SOURCES}/${pattern}")
  list(FILTER found EXCLUDE REGEX "\\.(dsc|tar\\..*)$")
  if(NOT found)
    message(FATAL_ERROR "No ${pattern} in ${TIDORA_WEB_SOURCES}: run scripts/web.sh")
  endif()
  list(GET found 0 folder)
  set(${out} "${folder}" PARENT_SCOPE)
endfunction()

# Someone else's code: built as its authors wrote it, without our warning flags.
function(tidora_web_c_library target)
  add_library(${target} STATIC ${ARGN})
  target_compile_options(${target} PRIVATE -w)
endfunction()

# ---- header-only libraries ----------------------------------------------------------------
set(header_root "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${header_root}")
foreach(folder fmt spdlog nlohmann CLI stb)
  if(NOT IS_DIRECTORY "/usr/include/${folder}")
    message(FATAL_ERROR "/usr/include/${folder} is missing: run scripts/bootstrap.sh --web")
  endif()
  file(CREATE_LINK "/usr/include/${folder}" "${header_root}/${folder}" SYMBOLIC)
endforeach()

add_library(tidora_web_fmt INTERFACE)
target_include_directories(tidora_web_fmt SYSTEM INTERFACE "${header_root}")
target_compile_definitions(tidora_web_fmt INTERFACE FMT_HEADER_ONLY=1)
add_library(fmt::fmt ALIAS tidora_web_fmt)

add_library(tidora_web_spdlog INTERFACE)
target_link_libraries(tidora_web_spdlog INTERFACE tidora_web_fmt)
add_library(spdlog::spdlog ALIAS tidora_web_spdlog)

add_library(tidora_web_headers INTERFACE)
target_include_directories(tidora_web_headers SYSTEM INTERFACE "${header_root}")
add_library(nlohmann_json::nlohmann_json ALIAS tidora_web_headers)
add_library(CLI11::CLI11 ALIAS tidora_web_headers)

# ---- zlib and libpng ----------------------------------------------------------------------
tidora_web_source_folder(zlib_dir "zlib-*")
file(GLOB zlib_sources "${zlib_dir}/*.c")
tidora_web_c_library(tidora_web_zlib ${zlib_sources})
target_include_directories(tidora_web_zlib SYSTEM PUBLIC "${zlib_dir}")
target_compile_definitions(tidora_web_zlib PRIVATE HAVE_UNISTD_H=1)

tidora_web_source_folder(png_dir "libpng1.6-*")
set(png_config "${CMAKE_BINARY_DIR}/png-config")
configure_file("${png_dir}/scripts/pnglibconf.h.prebuilt" "${png_config}/pnglibconf.h" COPYONLY)
set(png_sources)
foreach(name png pngerror pngget pngmem pngpread pngread pngrio pngrtran pngrutil pngset pngtrans pngwio
             pngwrite pngwtran pngwutil)
  list(APPEND png_sources "${png_dir}/${name}.c")
endforeach()
tidora_web_c_library(tidora_web_png ${png_sources})
target_include_directories(tidora_web_png SYSTEM PUBLIC "${png_dir}" "${png_config}")
target_link_libraries(tidora_web_png PUBLIC tidora_web_zlib)
add_library(PNG::PNG ALIAS tidora_web_png)

# ---- libogg and libvorbisfile -------------------------------------------------------------
tidora_web_source_folder(ogg_dir "libogg-*")
set(ogg_config "${CMAKE_BINARY_DIR}/ogg-config")
# What libogg's configure would find for WebAssembly (32-bit int, 64-bit long long).
file(WRITE "${ogg_config}/ogg/config_types.h.tmp"
     "#ifndef __CONFIG_TYPES_H__\n#define __CONFIG_TYPES_H__\n#include <stdint.h>\n"
     "typedef int16_t ogg_int16_t;\ntypedef uint16_t ogg_uint16_t;\n"
     "typedef int32_t ogg_int32_t;\ntypedef uint32_t ogg_uint32_t;\n"
     "typedef int64_t ogg_int64_t;\ntypedef uint64_t ogg_uint64_t;\n#endif\n")
configure_file("${ogg_config}/ogg/config_types.h.tmp" "${ogg_config}/ogg/config_types.h" COPYONLY)
tidora_web_c_library(tidora_web_ogg "${ogg_dir}/src/bitwise.c" "${ogg_dir}/src/framing.c")
target_include_directories(tidora_web_ogg SYSTEM PUBLIC "${ogg_dir}/include" "${ogg_config}")

tidora_web_source_folder(vorbis_dir "libvorbis-*")
set(vorbis_sources)
foreach(name analysis bitrate block codebook envelope floor0 floor1 info lookup lpc lsp mapping0 mdct psy
             registry res0 sharedbook smallft synthesis vorbisfile window)
  list(APPEND vorbis_sources "${vorbis_dir}/lib/${name}.c")
endforeach()
tidora_web_c_library(tidora_web_vorbis ${vorbis_sources})
target_include_directories(tidora_web_vorbis SYSTEM PUBLIC "${vorbis_dir}/include")
target_include_directories(tidora_web_vorbis PRIVATE "${vorbis_dir}/lib")
target_link_libraries(tidora_web_vorbis PUBLIC tidora_web_ogg)
add_library(PkgConfig::VORBISFILE ALIAS tidora_web_vorbis)

# ---- SQLite -------------------------------------------------------------------------------
set(sqlite_dir "${TIDORA_WEB_SOURCES}/sqlite")
if(NOT EXISTS "${sqlite_dir}/sqlite3.c")
  message(FATAL_ERROR "No SQLite amalgamation in ${sqlite_dir}: run scripts/web.sh")
endif()
tidora_web_c_library(tidora_web_sqlite "${sqlite_dir}/sqlite3.c")
target_include_directories(tidora_web_sqlite SYSTEM PUBLIC "${sqlite_dir}")
# One thread and no loadable extensions in a page.
target_compile_definitions(tidora_web_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION=1)
add_library(SQLite::SQLite3 ALIAS tidora_web_sqlite)

# The game reports bad content through C++ exceptions that it catches; WebAssembly's own exception
# handling keeps that cheap where nothing is thrown.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# Standard headers the browser's C++ library lacks (see each header). Its compiler warns that
# coroutines under std::experimental are going away: they are all its library has.
include_directories(SYSTEM ${PROJECT_SOURCE_DIR}/backends/web/stdlib)
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)
