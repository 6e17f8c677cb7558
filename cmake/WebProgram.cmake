# How the browser build links the program (included from src/CMakeLists.txt).
#   CAKESHOP_WEB_TARGET=node   build-web/node/cakeshop.js: the program for node, with the
#                              native command line and the machine's files (NODERAWFS)
#   CAKESHOP_WEB_TARGET=page   build-web/cakeshop.js, .wasm and .data: the game for the page
#                              (index.html), drawn with WebGL2, the fonts in its data file
set(CAKESHOP_WEB_TARGET node CACHE STRING "What the browser build makes: node or page")
set(CAKESHOP_WEB_OUTPUT ${PROJECT_BINARY_DIR}/out CACHE PATH "Where the program is written")
set_target_properties(cakeshop PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${CAKESHOP_WEB_OUTPUT})
# Exceptions are part of the game's error handling; the memory grows with the save and the
# scene; main's return value is the exit code.
target_link_options(cakeshop PRIVATE -fexceptions -sALLOW_MEMORY_GROWTH=1 -lopenal)
# Recast and Detour: the prebuilt module, reached through Recast.js and loaded by RecastLoad.js.
set(web_dir ${PROJECT_SOURCE_DIR}/src/platform/web)
target_link_options(cakeshop PRIVATE "--js-library=${web_dir}/Recast.js")
set_property(TARGET cakeshop APPEND PROPERTY LINK_DEPENDS ${web_dir}/Recast.js)
if(CAKESHOP_WEB_TARGET STREQUAL "node")
  target_link_options(cakeshop PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 "--pre-js=${web_dir}/RecastLoad.js")
  set_property(TARGET cakeshop APPEND PROPERTY LINK_DEPENDS ${web_dir}/RecastLoad.js)
  target_link_options(cakeshop PRIVATE -sEXIT_RUNTIME=1)
elseif(CAKESHOP_WEB_TARGET STREQUAL "page")
  # The page keeps running after main has handed its frames to the browser. The fonts
  # (CAKESHOP_WEB_FONTS: scripts/build-web's cut-down copies) are read where the native
  # build finds them.
  set(fonts /usr/share/fonts/truetype/dejavu)
  set(CAKESHOP_WEB_FONTS ${fonts} CACHE PATH "The folder of the page's DejaVuSans.ttf and DejaVuSans-Bold.ttf")
  target_link_options(cakeshop PRIVATE -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sMIN_WEBGL_VERSION=2
    -sMAX_WEBGL_VERSION=2 "-sEXPORTED_RUNTIME_METHODS=['ccall']" -lidbfs.js "--pre-js=${web_dir}/RecastLoad.js" "--pre-js=${web_dir}/PageSave.js"
    "--pre-js=${web_dir}/PageAudio.js"
    "--preload-file=${CAKESHOP_WEB_FONTS}/DejaVuSans.ttf@${fonts}/DejaVuSans.ttf"
    "--preload-file=${CAKESHOP_WEB_FONTS}/DejaVuSans-Bold.ttf@${fonts}/DejaVuSans-Bold.ttf")
  set_property(TARGET cakeshop APPEND PROPERTY LINK_DEPENDS ${web_dir}/RecastLoad.js ${web_dir}/PageSave.js
    ${web_dir}/PageAudio.js)
else()
  message(FATAL_ERROR "CAKESHOP_WEB_TARGET: no target '${CAKESHOP_WEB_TARGET}'")
endif()
