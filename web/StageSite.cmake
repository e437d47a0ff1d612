# Puts the page beside the built game (cmake -P): index.html stamped with the sizes of the two
# downloads (for its loading bar), the manifest, the icons, and the service worker stamped with
# a hash of everything it stores.
#   -DSOURCE=<repo>/web -DSITE=<build>/web -DICONS=<content>/icons
file(SIZE ${SITE}/brelloq.wasm CODE_BYTES)
file(SIZE ${SITE}/brelloq.data DATA_BYTES)
configure_file(${SOURCE}/index.html ${SITE}/index.html @ONLY)
configure_file(${SOURCE}/manifest.webmanifest ${SITE}/manifest.webmanifest COPYONLY)
file(MAKE_DIRECTORY ${SITE}/icons)
foreach(size 192 512)
  if(NOT EXISTS ${ICONS}/icon-${size}.png)
    message(FATAL_ERROR "${ICONS}/icon-${size}.png is missing: the native asset makers make the icons")
  endif()
  configure_file(${ICONS}/icon-${size}.png ${SITE}/icons/icon-${size}.png COPYONLY)
endforeach()

set(stamp "")
foreach(file index.html manifest.webmanifest brelloq.js brelloq.wasm brelloq.data icons/icon-192.png icons/icon-512.png)
  file(SHA256 ${SITE}/${file} hash)
  string(APPEND stamp ${hash})
endforeach()
string(SHA256 BUILD_ID "${stamp}")
string(SUBSTRING ${BUILD_ID} 0 16 BUILD_ID)
configure_file(${SOURCE}/sw.js ${SITE}/sw.js @ONLY)
