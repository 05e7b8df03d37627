# The game in a web page, built with Emscripten by scripts/web: the same game
# logic and the page's own host compiled to WebAssembly, without SDL and
# without libpng (the page takes no screenshots). The game's data files come
# from the desktop build's game directory, staged by scripts/web into
# JEX_WEB_DATA; the page's files are laid out in JEX_WEB_OUT.
set(JEX_WEB_DATA "${CMAKE_BINARY_DIR}/data" CACHE PATH "The game's data files to pack into the page")
set(JEX_WEB_OUT "${CMAKE_BINARY_DIR}/page" CACHE PATH "Where the page's files are written")
set(JEX_WEB_SOURCE ${CMAKE_SOURCE_DIR}/src/hosts/web)

# The game reports its run-time errors, the closed window and its halts as
# C++ exceptions: the JavaScript-based ones, which Asyncify can unwind through.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Clang's -Wconversion also takes in -Wsign-conversion, which GCC's (the
# desktop build's) leaves out; the page is held to the desktop's warnings.
add_compile_options(-Wno-sign-conversion)

# The JSON headers of the Debian package, alone: the whole of /usr/include
# would hide Emscripten's own C library.
find_path(JEX_JSON_INCLUDE nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH)
if(NOT JEX_JSON_INCLUDE)
  message(FATAL_ERROR "nlohmann/json.hpp not found: install nlohmann-json3-dev")
endif()
set(JEX_WEB_JSON ${CMAKE_BINARY_DIR}/json-include)
file(MAKE_DIRECTORY ${JEX_WEB_JSON})
file(CREATE_LINK ${JEX_JSON_INCLUDE}/nlohmann ${JEX_WEB_JSON}/nlohmann SYMBOLIC)

# Every folder of src/ is game logic but the seam (platform/), util/, the
# hosts, the level checker and the editor, which the game never calls.
file(GLOB JEX_WEB_UTIL_SOURCES CONFIGURE_DEPENDS src/util/*.cpp)
list(REMOVE_ITEM JEX_WEB_UTIL_SOURCES ${CMAKE_SOURCE_DIR}/src/util/png_file.cpp)
file(GLOB JEX_WEB_FOLDERS LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/src/*)
set(JEX_WEB_LOGIC_SOURCES)
foreach(folder ${JEX_WEB_FOLDERS})
  get_filename_component(name ${folder} NAME)
  if(NOT IS_DIRECTORY ${folder} OR name MATCHES "^(platform|util|hosts|checker|editor)$")
    continue()
  endif()
  file(GLOB_RECURSE folder_sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  list(APPEND JEX_WEB_LOGIC_SOURCES ${folder_sources})
endforeach()
list(REMOVE_ITEM JEX_WEB_LOGIC_SOURCES ${CMAKE_SOURCE_DIR}/src/shell/main.cpp)
# The machine and the hosts' shared helpers, without the other hosts.
file(GLOB JEX_WEB_MACHINE_SOURCES CONFIGURE_DEPENDS src/platform/*.cpp src/hosts/common/*.cpp)
file(GLOB JEX_WEB_HOST_SOURCES CONFIGURE_DEPENDS ${JEX_WEB_SOURCE}/*.cpp)

add_library(jexweb_core STATIC ${JEX_WEB_UTIL_SOURCES} ${JEX_WEB_LOGIC_SOURCES} ${JEX_WEB_MACHINE_SOURCES})
target_include_directories(jexweb_core PUBLIC src ${JEX_WEB_JSON})
add_library(jexweb_host STATIC ${JEX_WEB_HOST_SOURCES})
target_link_libraries(jexweb_host PUBLIC jexweb_core)

file(GLOB_RECURSE JEX_WEB_DATA_FILES CONFIGURE_DEPENDS ${JEX_WEB_DATA}/*)
if(NOT JEX_WEB_DATA_FILES)
  message(FATAL_ERROR "${JEX_WEB_DATA} holds no data files: build the desktop game first (scripts/web does)")
endif()
set(JEX_WEB_GLUE ${JEX_WEB_SOURCE}/web_page_glue.js)
set(JEX_WEB_STORAGE ${JEX_WEB_SOURCE}/web_storage.js)

add_executable(jexvorz src/shell/main.cpp)
target_link_libraries(jexvorz PRIVATE jexweb_host)
set_target_properties(jexvorz PROPERTIES
  SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY ${JEX_WEB_OUT}
  LINK_DEPENDS "${JEX_WEB_GLUE};${JEX_WEB_STORAGE};${JEX_WEB_DATA_FILES}")
target_link_options(jexvorz PRIVATE
  # The game's waits hand the page its turn and come back (Asyncify); its
  # deepest waits sit under the menus' and the screens' own loops.
  "SHELL:-s ASYNCIFY=1"
  "SHELL:-s ASYNCIFY_STACK_SIZE=65536"
  "SHELL:-s ASYNCIFY_IMPORTS=['jex_page_nap']"
  "SHELL:-s ALLOW_MEMORY_GROWTH=1"
  "SHELL:-s INITIAL_MEMORY=33554432"
  "SHELL:-s ENVIRONMENT=web"
  "SHELL:-s FORCE_FILESYSTEM=1"
  "SHELL:-s EXPORTED_FUNCTIONS=_main,_malloc,_free"
  "SHELL:-s EXPORTED_RUNTIME_METHODS=[]"
  -lidbfs.js
  "SHELL:--js-library ${JEX_WEB_GLUE}"
  "SHELL:--pre-js ${JEX_WEB_STORAGE}"
  # The data files inside the module itself: one download fewer, and no
  # build's module can meet another build's data.
  "SHELL:--embed-file ${JEX_WEB_DATA}@/jex")

# The page itself beside the module: every file of page/ but the service
# worker's template.
file(GLOB JEX_WEB_PAGE_SOURCES CONFIGURE_DEPENDS ${JEX_WEB_SOURCE}/page/*)
list(REMOVE_ITEM JEX_WEB_PAGE_SOURCES ${JEX_WEB_SOURCE}/page/sw.js)
set(JEX_WEB_PAGE_FILES)
foreach(source ${JEX_WEB_PAGE_SOURCES})
  get_filename_component(page_file ${source} NAME)
  add_custom_command(
    OUTPUT ${JEX_WEB_OUT}/${page_file}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${source} ${JEX_WEB_OUT}/${page_file}
    DEPENDS ${source}
    COMMENT "Copying the page's ${page_file}")
  list(APPEND JEX_WEB_PAGE_FILES ${JEX_WEB_OUT}/${page_file})
endforeach()

# The icons a home screen shows, drawn from the game's own sprites.
find_program(JEX_NODE node REQUIRED)
set(JEX_WEB_ICONS ${JEX_WEB_OUT}/icon-192.png ${JEX_WEB_OUT}/icon-512.png)
add_custom_command(
  OUTPUT ${JEX_WEB_ICONS}
  COMMAND ${JEX_NODE} ${JEX_WEB_SOURCE}/make_icons.js ${CMAKE_SOURCE_DIR}/assets/sprites/gdata.txt ${JEX_WEB_OUT}
  DEPENDS ${JEX_WEB_SOURCE}/make_icons.js ${CMAKE_SOURCE_DIR}/assets/sprites/gdata.txt
  COMMENT "Drawing the page's icons")

# The level editor beside the game's page (cmake/web_editor.cmake).
include(cmake/web_editor.cmake)

# The service worker, stamped with a digest of every file it keeps, so that
# each build is a cache of its own; the editor's files, which it keeps once
# the editor is opened, with a digest each.
set(JEX_WEB_KEPT ${JEX_WEB_PAGE_FILES} ${JEX_WEB_ICONS} ${JEX_WEB_OUT}/jexvorz.js ${JEX_WEB_OUT}/jexvorz.wasm)
set(JEX_WEB_EDITOR_KEPT ${JEX_EDITOR_PAGE_FILES} ${JEX_WEB_OUT}/editor_module.js ${JEX_WEB_OUT}/editor_module.wasm)
string(REPLACE ";" "," JEX_WEB_KEPT_ARG "${JEX_WEB_KEPT}")
string(REPLACE ";" "," JEX_WEB_EDITOR_KEPT_ARG "${JEX_WEB_EDITOR_KEPT}")
add_custom_command(
  OUTPUT ${JEX_WEB_OUT}/sw.js
  COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${JEX_WEB_SOURCE}/page/sw.js -DOUT=${JEX_WEB_OUT}/sw.js
          "-DFILES=${JEX_WEB_KEPT_ARG}" "-DEDITOR_FILES=${JEX_WEB_EDITOR_KEPT_ARG}"
          -P ${CMAKE_SOURCE_DIR}/cmake/web_service_worker.cmake
  DEPENDS jexvorz editor_module ${JEX_WEB_PAGE_FILES} ${JEX_WEB_ICONS} ${JEX_EDITOR_PAGE_FILES}
          ${JEX_WEB_SOURCE}/page/sw.js ${CMAKE_SOURCE_DIR}/cmake/web_service_worker.cmake
  COMMENT "Stamping the page's service worker"
  VERBATIM)
add_custom_target(web_page ALL DEPENDS ${JEX_WEB_PAGE_FILES} ${JEX_WEB_ICONS} ${JEX_WEB_OUT}/sw.js)
