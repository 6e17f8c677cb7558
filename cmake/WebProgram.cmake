# How the browser build links the program (included from src/CMakeLists.txt).
#   CAKESHOP_WEB_TARGET=node   build-web/node/cakeshop.js: the program for node, with the
#                              native command line and the machine's files (NODERAWFS)
set(CAKESHOP_WEB_TARGET node CACHE STRING "What the browser build makes: node")
set(CAKESHOP_WEB_OUTPUT ${PROJECT_BINARY_DIR}/out CACHE PATH "Where the program is written")
set_target_properties(cakeshop PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${CAKESHOP_WEB_OUTPUT})
# Exceptions are part of the game's error handling; the memory grows with the save and the
# scene; main's return value is the exit code.
target_link_options(cakeshop PRIVATE -fexceptions -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1 -lopenal)
if(CAKESHOP_WEB_TARGET STREQUAL "node")
  target_link_options(cakeshop PRIVATE -sENVIRONMENT=node -sNODERAWFS=1)
else()
  message(FATAL_ERROR "CAKESHOP_WEB_TARGET: no target '${CAKESHOP_WEB_TARGET}'")
endif()
