# The browser build (emcmake): the same engine and game compiled to
# WebAssembly, linked against the libraries scripts/web-libs built from
# Debian's source packages. Configured by scripts/web-build with
#   ATELIER_WEB_PREFIX   the libraries' prefix (include/, lib/)
#   ATELIER_WEB_CONTENT  the built content folder of a native build
# Targets: atelier_page (the browser page in site/) and atelier_node (the
# headless runner under node, reading and writing the real file system).
if(NOT ATELIER_WEB_PREFIX OR NOT ATELIER_WEB_CONTENT)
  message(FATAL_ERROR "the browser build needs ATELIER_WEB_PREFIX and ATELIER_WEB_CONTENT (use make web)")
endif()
set(P ${ATELIER_WEB_PREFIX})

# Files that only the desktop has (V4L2, libcurl, libnotify); the browser's
# own files are named web_*.cpp and only built here.
set(ATELIER_DESKTOP_ONLY "/(v4l2_cameras|curl_web|desktop_libnotify)\\.cpp$")

set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG")
# emscripten's JS optimiser needs node to find Debian's acorn.
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
# Coroutines hand over to the next one in a tail call; exceptions are on.
add_compile_options(-mtail-call -fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-mtail-call -fexceptions)

function(web_lib name)
  cmake_parse_arguments(W "" "" "INCLUDE;LIBS;OPTIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${W_INCLUDE}"
    INTERFACE_LINK_LIBRARIES "${W_LIBS}" INTERFACE_LINK_OPTIONS "${W_OPTIONS}")
endfunction()
web_lib(SDL2::SDL2 INCLUDE ${P}/include/SDL2 LIBS ${P}/lib/libSDL2.a)
web_lib(PkgConfig::GLES OPTIONS -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
web_lib(PkgConfig::FRIBIDI INCLUDE ${P}/include/fribidi LIBS ${P}/lib/libfribidi.a)
web_lib(PkgConfig::LIBNOTIFY)
web_lib(Freetype::Freetype INCLUDE ${P}/include/freetype2 LIBS ${P}/lib/libfreetype.a)
web_lib(pugixml::pugixml INCLUDE ${P}/include LIBS ${P}/lib/libpugixml.a)
web_lib(glm::glm INCLUDE ${P}/include)
web_lib(nlohmann_json::nlohmann_json INCLUDE ${P}/include)
# Debian ships tinygltf compiled as a desktop library: its implementation is compiled here.
file(WRITE ${CMAKE_BINARY_DIR}/tinygltf_impl.cpp
  "#define TINYGLTF_IMPLEMENTATION\n#define STB_IMAGE_STATIC\n#define STB_IMAGE_IMPLEMENTATION\n"
  "#define STB_IMAGE_WRITE_STATIC\n#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <tiny_gltf.h>\n")
add_library(web_tinygltf STATIC ${CMAKE_BINARY_DIR}/tinygltf_impl.cpp)
target_include_directories(web_tinygltf PUBLIC ${P}/include PRIVATE ${P}/include/stb)
target_compile_options(web_tinygltf PRIVATE -w)
add_library(TinyGLTF::TinyGLTF ALIAS web_tinygltf)
set(CURL_INCLUDE_DIRS "")
set(CMAKE_DL_LIBS "")

include(cmake/atelier.cmake)
add_subdirectory(engine)
add_subdirectory(game)
# Debian's clang 14 crashes splitting one coroutine of this file at -O2 (CoroSplit).
set_source_files_properties(${PROJECT_SOURCE_DIR}/game/photo/phone_camera_sequences.cpp
  TARGET_DIRECTORY atelier_game PROPERTIES COMPILE_OPTIONS -O1)
add_subdirectory(app)
