# The browser build (Emscripten): the engine and the game compiled to WebAssembly, drawn by the GL
# renderer through WebGL2, with the web backend around them. Build the `brelloq_web_site` target:
# the page lands in <build>/web, ready to serve as static files.
#
# The content: the level table and the interface font, cut to the characters the game draws
# (web/subset_font.py, which also checks that every text is covered), are two files of their own
# that the page fetches while the code compiles and writes into the game's file system before it
# starts. The sound clips are not downloaded (the music alone would be 4 MB): the page makes them
# with the same synthesiser as the native asset maker. The native build hands in
# BRELLOQ_WEB_CONTENT_DIR, its content folder, for levels.json and the icons/ that its makers
# paint. scripts/web.sh does both builds.

set(BRELLOQ_WEB_CONTENT_DIR "" CACHE PATH "The native build's content folder (levels.json, icons/)")
set(BRELLOQ_WEB_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf" CACHE FILEPATH
    "The interface font to cut down and ship, found in the browser at the same path as on the desktop")
set(BRELLOQ_WEB_AD_CLIENT "" CACHE STRING
    "Publisher id (ca-pub-...) for the web's Ad Placement API; empty: the local test ad network")
# Debian's, for its fonttools; a Python of one's own may not have them.
set(BRELLOQ_WEB_PYTHON "/usr/bin/python3" CACHE FILEPATH "The Python with fonttools that cuts the font")
if(NOT BRELLOQ_WEB_CONTENT_DIR)
  message(FATAL_ERROR "The browser build needs -DBRELLOQ_WEB_CONTENT_DIR=<native build>/content")
endif()

# Debian keeps the nlohmann/json and GLM headers in /usr/include, beside the host's C library; a
# folder holding just those two keeps Emscripten's own libc the one found.
set(WEB_HEADERS ${CMAKE_BINARY_DIR}/web-headers)
file(MAKE_DIRECTORY ${WEB_HEADERS})
file(CREATE_LINK /usr/include/nlohmann ${WEB_HEADERS}/nlohmann SYMBOLIC)
file(CREATE_LINK /usr/include/glm ${WEB_HEADERS}/glm SYMBOLIC)
set_target_properties(nlohmann_json::nlohmann_json glm::glm PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${WEB_HEADERS})

# Emscripten's clang 14 takes C++20 coroutines from <experimental/coroutine> and warns that it is
# going away; CoroutineCompat.h is the one place that knows.
target_compile_options(brelloq_engine PUBLIC -Wno-deprecated-experimental-coroutine)
# -O3 whatever the build type: the page is always the release.
target_compile_options(brelloq_engine PUBLIC -O3)
# The code reports some failures with exceptions (a malformed level table, a shader that does not
# compile) and catches them, so they stay on, as WebAssembly's own exceptions: about 25 KB more
# compressed (about 50 KB for Emscripten's JavaScript emulation, none at all for
# Emscripten's default, which ignores every catch). Every object of the game must agree.
target_compile_options(brelloq_engine PUBLIC -fwasm-exceptions)

set(WEB_SITE ${CMAKE_BINARY_DIR}/web)
set(WEB_LINKED ${CMAKE_BINARY_DIR}/web-linked)
file(GLOB WEB_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/src/platform/backend/gl/*.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/backend/web/*.cpp
  ${CMAKE_SOURCE_DIR}/web/*.cpp
  ${CMAKE_SOURCE_DIR}/src/content/makers/*.cpp)
# From the makers, only the sound synthesiser: no main() and no icons.
list(FILTER WEB_SOURCES EXCLUDE REGEX "src/content/makers/(MakeAssets|IconMaker)\\.cpp$")
# Web Audio through Emscripten's OpenAL: the desktop's device works unchanged.
list(APPEND WEB_SOURCES ${CMAKE_SOURCE_DIR}/src/platform/backend/openal/OpenAlAudioDevice.cpp)

add_executable(brelloq_web ${WEB_SOURCES})
target_link_libraries(brelloq_web PRIVATE brelloq_game)
set_target_properties(brelloq_web PROPERTIES OUTPUT_NAME brelloq SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${WEB_LINKED})
target_link_options(brelloq_web PRIVATE
  -O3
  -fwasm-exceptions
  -sUSE_WEBGL2=1 -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2
  -lopenal
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sENVIRONMENT=web
  # The JavaScript glue hands strings back in malloc'd memory.
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  # The page writes the content files into the file system before main() (index.html).
  -sFORCE_FILESYSTEM=1 -sEXPORTED_RUNTIME_METHODS=FS,addRunDependency,removeRunDependency)

# The font, cut from every string literal of the code that can put text on the screen.
set(WEB_FONT ${CMAKE_BINARY_DIR}/web-font/interface.ttf)
set(WEB_TEXT_DIRS common content gameplay screens services platform/ui platform/ads)
set(WEB_TEXT_GLOBS "")
foreach(dir ${WEB_TEXT_DIRS})
  list(APPEND WEB_TEXT_GLOBS ${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/src/${dir}/*.h)
endforeach()
file(GLOB_RECURSE WEB_TEXT_SOURCES CONFIGURE_DEPENDS ${WEB_TEXT_GLOBS})
list(TRANSFORM WEB_TEXT_DIRS PREPEND ${CMAKE_SOURCE_DIR}/src/)
add_custom_command(OUTPUT ${WEB_FONT}
  COMMAND ${BRELLOQ_WEB_PYTHON} ${CMAKE_SOURCE_DIR}/web/subset_font.py ${BRELLOQ_WEB_FONT} ${WEB_FONT} ${WEB_TEXT_DIRS}
  DEPENDS ${CMAKE_SOURCE_DIR}/web/subset_font.py ${BRELLOQ_WEB_FONT} ${WEB_TEXT_SOURCES}
  COMMENT "Cutting the interface font to the game's texts")

# The site: the page, the manifest, the worker, and the game's files named after their content;
# see StageSite.cmake.
set(WEB_CONTENT ${BRELLOQ_WEB_CONTENT_DIR})
file(GLOB WEB_PAGE CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*.html ${CMAKE_SOURCE_DIR}/web/*.js
  ${CMAKE_SOURCE_DIR}/web/*.webmanifest ${CMAKE_SOURCE_DIR}/web/*.cmake)
add_custom_command(OUTPUT ${WEB_SITE}/sw.js
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR}/web -DSITE=${WEB_SITE} -DLINKED=${WEB_LINKED}
          -DLEVELS=${WEB_CONTENT}/levels.json -DFONT=${WEB_FONT} -DFONT_PATH=${BRELLOQ_WEB_FONT}
          -DICONS=${WEB_CONTENT}/icons -DAD_CLIENT=${BRELLOQ_WEB_AD_CLIENT} -P ${CMAKE_SOURCE_DIR}/web/StageSite.cmake
  DEPENDS brelloq_web ${WEB_PAGE} ${WEB_FONT} ${WEB_CONTENT}/levels.json ${WEB_CONTENT}/icons/icon-192.png
          ${WEB_CONTENT}/icons/icon-512.png
  COMMENT "Staging the web page")
add_custom_target(brelloq_web_site ALL DEPENDS ${WEB_SITE}/sw.js)
