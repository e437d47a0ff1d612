# Lays out the site to serve (cmake -P), from scratch each time:
#   -DSOURCE=<repo>/web -DSITE=<build>/web -DLINKED=<folder with brelloq.js and brelloq.wasm>
#   -DLEVELS=<levels.json> -DFONT=<the cut font> -DFONT_PATH=<where the game opens it> -DICONS=<icons>
#   -DAD_CLIENT=<publisher id for the Ad Placement API, or empty>
#
# The game's files are named after their content (brelloq.0123456789abcdef.wasm), so a browser
# may keep them for good; the page, the manifest and the worker keep their names and are
# revalidated, and they name the others. The build id is a hash of everything the worker stores,
# so a rebuild with the same content is the same version. Every text file gets a brotli (.br,
# quality 11) and a gzip (.gz, level 9) twin for the server to choose from.
find_program(BROTLI brotli REQUIRED)
find_program(GZIP gzip REQUIRED)

# Stamped into the page and the ad script's address: a publisher id and nothing else.
if(NOT AD_CLIENT MATCHES "^(ca-pub-[0-9]+)?$")
  message(FATAL_ERROR "BRELLOQ_WEB_AD_CLIENT is \"${AD_CLIENT}\": a publisher id looks like ca-pub-1234567890123456")
endif()

file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE}/icons ${SITE}/content)

# Copies `from` into the site as `folder/stem.<hash>.ext` and sets `out` to that site path.
function(stage_named from folder stem ext out)
  file(SHA256 ${from} hash)
  string(SUBSTRING ${hash} 0 16 hash)
  set(name ${stem}.${hash}.${ext})
  if(folder)
    set(name ${folder}/${name})
  endif()
  configure_file(${from} ${SITE}/${name} COPYONLY)
  set(${out} ${name} PARENT_SCOPE)
endfunction()

stage_named(${LINKED}/brelloq.js "" brelloq js CODE_FILE)
stage_named(${LINKED}/brelloq.wasm "" brelloq wasm WASM_FILE)
stage_named(${LEVELS} content levels json LEVELS_FILE)
stage_named(${FONT} content interface ttf FONT_FILE)
foreach(size 192 512)
  if(NOT EXISTS ${ICONS}/icon-${size}.png)
    message(FATAL_ERROR "${ICONS}/icon-${size}.png is missing: the native asset makers make the icons")
  endif()
  stage_named(${ICONS}/icon-${size}.png icons icon-${size} png ICON_${size})
endforeach()

# The page: what to fetch and where the game finds each content file, with sizes for the bar.
file(SIZE ${LINKED}/brelloq.wasm WASM_BYTES)
file(SIZE ${LEVELS} LEVELS_BYTES)
file(SIZE ${FONT} FONT_BYTES)
set(CONTENT_FILES "[{\"url\": \"${LEVELS_FILE}\", \"path\": \"/content/levels.json\", \"bytes\": ${LEVELS_BYTES}}, \
{\"url\": \"${FONT_FILE}\", \"path\": \"${FONT_PATH}\", \"bytes\": ${FONT_BYTES}}]")
configure_file(${SOURCE}/index.html ${SITE}/index.html @ONLY)
configure_file(${SOURCE}/manifest.webmanifest ${SITE}/manifest.webmanifest @ONLY)

# The worker: the files it stores for offline play and the build id.
set(stored manifest.webmanifest ${CODE_FILE} ${WASM_FILE} ${LEVELS_FILE} ${FONT_FILE} ${ICON_192} ${ICON_512})
set(stamp "")
foreach(file index.html ${stored})
  file(SHA256 ${SITE}/${file} hash)
  string(APPEND stamp "${file} ${hash}\n")
endforeach()
string(SHA256 BUILD_ID "${stamp}")
string(SUBSTRING ${BUILD_ID} 0 16 BUILD_ID)
list(TRANSFORM stored PREPEND "  \"")
list(TRANSFORM stored APPEND "\",")
list(JOIN stored "\n" STORED_FILES)
configure_file(${SOURCE}/sw.js ${SITE}/sw.js @ONLY)

# The compressed twins, made once here rather than by the server at each request.
file(GLOB_RECURSE texts ${SITE}/*.html ${SITE}/*.js ${SITE}/*.wasm ${SITE}/*.json ${SITE}/*.ttf ${SITE}/*.webmanifest)
foreach(file ${texts})
  execute_process(COMMAND ${BROTLI} --quality=11 --force --output=${file}.br ${file} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "brotli could not compress ${file}")
  endif()
  # -n: no name or time inside, so the same file compresses to the same bytes.
  execute_process(COMMAND ${GZIP} -9 -n -c ${file} OUTPUT_FILE ${file}.gz RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip could not compress ${file}")
  endif()
endforeach()
message(STATUS "web: build ${BUILD_ID} staged in ${SITE}")
