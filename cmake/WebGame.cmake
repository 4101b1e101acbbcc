# The browser build of the game: the web backend, the program, and the page that loads it
# (build-web/site holds everything a web server needs to serve).

file(GLOB TIDORA_WEB_BACKEND_SOURCES CONFIGURE_DEPENDS backends/render/*.cpp backends/audio/*.cpp backends/web/*.cpp)
add_library(tidora_backends STATIC ${TIDORA_WEB_BACKEND_SOURCES})
target_include_directories(tidora_backends PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(tidora_backends PUBLIC tidora_platform PNG::PNG)
target_compile_definitions(tidora_backends PUBLIC TIDORA_HAS_WINDOW=1 TIDORA_WEB=1)

# The fonts the game finds at run time are packed where it looks for them on Debian.
set(TIDORA_WEB_FONTS)
foreach(font_folder /usr/share/fonts/truetype/quicksand /usr/share/fonts/truetype/comfortaa)
  if(NOT IS_DIRECTORY ${font_folder})
    message(FATAL_ERROR "${font_folder} is missing: run scripts/bootstrap.sh --web")
  endif()
  list(APPEND TIDORA_WEB_FONTS "--preload-file=${font_folder}@${font_folder}")
endforeach()

set(site_dir ${CMAKE_BINARY_DIR}/site)
add_executable(tidora src/app/main.cpp)
target_link_libraries(tidora PRIVATE tidora_app tidora_backends)
set_target_properties(tidora PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${site_dir})
target_link_options(tidora PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sENVIRONMENT=web
  -lidbfs.js -lopenal
  "--preload-file=${PROJECT_SOURCE_DIR}/assets@/assets"
  ${TIDORA_WEB_FONTS})
# Content changes re-pack the data file.
file(GLOB_RECURSE TIDORA_WEB_CONTENT CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
set_property(TARGET tidora APPEND PROPERTY LINK_DEPENDS ${TIDORA_WEB_CONTENT})

file(GLOB TIDORA_WEB_PAGE CONFIGURE_DEPENDS backends/web/page/*)
add_custom_target(tidora_site ALL
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${TIDORA_WEB_PAGE} ${site_dir}
  DEPENDS tidora ${TIDORA_WEB_PAGE}
  COMMENT "The page in ${site_dir}")
