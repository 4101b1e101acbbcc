# Helpers that turn a source folder into a library and a test folder into a test executable.
# Sources are found by glob so that adding a file pair needs no edit here. The glob takes the
# folder's own files only: a sub-folder is a library (or test executable) of its own.

# tidora_library(<target> <folder under src/> [DEPS <targets...>])
function(tidora_library target folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")  # program entry points are not library code
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# tidora_tests(<target> <folder under tests/> [DEPS <targets...>])
function(tidora_tests target folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} tidora_test_support GTest::gtest_main GTest::gmock)
  # Parameterised tests are named by their name generators; the printed parameter values (byte
  # dumps for plain structs) stay out of the CTest names.
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES
                       PROPERTIES ENVIRONMENT "TIDORA_ASSETS=${PROJECT_SOURCE_DIR}/assets")
endfunction()
