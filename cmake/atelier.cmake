# Helpers that let every folder add its sources without editing a shared list.

# atelier_module(NAME DIR [DEPS ...]): a static library of every .cpp directly in
# DIR, subfolders excluded (an interface library while DIR has none). Headers are included as
# "engine/<module>/x.hpp" or "game/<subsystem>/x.hpp" from the source root.
function(atelier_module name dir)
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  # Browser-only files (web_*.cpp) build only for the browser, where the
  # desktop-only ones (cmake/web.cmake) stay out.
  if(EMSCRIPTEN)
    list(FILTER sources EXCLUDE REGEX "${ATELIER_DESKTOP_ONLY}")
  else()
    list(FILTER sources EXCLUDE REGEX "/web_[^/]*\\.cpp$")
  endif()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARGN})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

# atelier_tests(NAME DIR [LIBS ...]): one GoogleTest executable of every .cpp
# under DIR, its cases registered with CTest. Nothing is made while DIR is empty.
function(atelier_tests name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    ATELIER_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures"
    ATELIER_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()
