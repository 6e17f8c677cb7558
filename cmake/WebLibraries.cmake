# The libraries of the browser build, compiled with emcc from the sources scripts/build-web
# fetches (Debian's source packages) into its cache. Each variable names a source folder:
#   CAKESHOP_WEB_SQLITE   a folder holding SQLite's amalgamation (sqlite3.c, sqlite3.h)
#   CAKESHOP_WEB_BULLET   Bullet's source tree       CAKESHOP_WEB_IMGUI   Dear ImGui's
#   CAKESHOP_WEB_PNG      libpng's                    CAKESHOP_WEB_ZLIB    zlib's
#   CAKESHOP_WEB_HEADERS  a folder holding fmt/, glm/ and nlohmann/ (Debian's -dev headers)
# Each becomes the target the native build gets from pkg-config or CMake's packages.
foreach(var SQLITE BULLET IMGUI PNG ZLIB HEADERS)
  if(NOT IS_DIRECTORY "${CAKESHOP_WEB_${var}}")
    message(FATAL_ERROR "CAKESHOP_WEB_${var} must name a source folder (scripts/build-web sets it)")
  endif()
endforeach()

# The libraries' own code is theirs: built without the game's warnings.
function(web_library name)
  add_library(${name} STATIC ${ARGN})
  target_compile_options(${name} PRIVATE -w)
endfunction()

web_library(web_sqlite ${CAKESHOP_WEB_SQLITE}/sqlite3.c)
# No threads in the page; no extensions loaded from files.
target_compile_definitions(web_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION)
target_include_directories(web_sqlite SYSTEM INTERFACE ${CAKESHOP_WEB_SQLITE})

# The collision world only, as natively: no dynamics are used.
web_library(web_bullet ${CAKESHOP_WEB_BULLET}/src/btBulletCollisionAll.cpp
                       ${CAKESHOP_WEB_BULLET}/src/btLinearMathAll.cpp)
target_include_directories(web_bullet SYSTEM PUBLIC ${CAKESHOP_WEB_BULLET}/src)

web_library(web_imgui ${CAKESHOP_WEB_IMGUI}/imgui.cpp ${CAKESHOP_WEB_IMGUI}/imgui_draw.cpp
                      ${CAKESHOP_WEB_IMGUI}/imgui_tables.cpp ${CAKESHOP_WEB_IMGUI}/imgui_widgets.cpp)
target_include_directories(web_imgui SYSTEM PUBLIC ${CAKESHOP_WEB_IMGUI})

# web_c_library(NAME FOLDER FILE...): a library of FOLDER/FILE.c, its headers in FOLDER.
function(web_c_library name folder)
  set(sources ${ARGN})
  list(TRANSFORM sources PREPEND ${folder}/)
  list(TRANSFORM sources APPEND .c)
  web_library(${name} ${sources})
  target_include_directories(${name} SYSTEM PUBLIC ${folder})
endfunction()

web_c_library(web_zlib ${CAKESHOP_WEB_ZLIB} adler32 compress crc32 deflate gzclose gzlib gzread gzwrite
              infback inffast inflate inftrees trees uncompr zutil)
web_c_library(web_png ${CAKESHOP_WEB_PNG} png pngerror pngget pngmem pngpread pngread pngrio pngrtran
              pngrutil pngset pngtrans pngwio pngwrite pngwtran pngwutil)
# libpng's default configuration, as its own build makes it when no tool is at hand.
set(png_config ${CMAKE_CURRENT_BINARY_DIR}/web-png)
configure_file(${CAKESHOP_WEB_PNG}/scripts/pnglibconf.h.prebuilt ${png_config}/pnglibconf.h COPYONLY)
target_include_directories(web_png SYSTEM PUBLIC ${png_config})
target_link_libraries(web_png PUBLIC web_zlib)

add_library(web_headers INTERFACE)
target_include_directories(web_headers SYSTEM INTERFACE ${CAKESHOP_WEB_HEADERS})
# fmt without its compiled part.
target_compile_definitions(web_headers INTERFACE FMT_HEADER_ONLY)

# The names the native build links.
add_library(glm::glm ALIAS web_headers)
add_library(fmt::fmt ALIAS web_headers)
add_library(nlohmann_json::nlohmann_json ALIAS web_headers)
set(CAKESHOP_PLATFORM_LIBRARIES web_bullet web_sqlite web_imgui web_png)
