# The level editor's page (editor.html) and its WebAssembly module, built
# with the game's page by scripts/web: the game's own readers and writers of
# the map file and the level source, its checker and its drawing of tiles.
# No Asyncify: the editor
# never waits. The game's sprite file and the bundled levels' map files are
# packed into the module.
set(JEX_EDITOR_SOURCE ${CMAKE_SOURCE_DIR}/src/editor)

file(GLOB JEX_WEB_EDITOR_SOURCES CONFIGURE_DEPENDS ${JEX_EDITOR_SOURCE}/*.cpp
     ${CMAKE_SOURCE_DIR}/src/checker/*.cpp)
list(REMOVE_ITEM JEX_WEB_EDITOR_SOURCES ${JEX_EDITOR_SOURCE}/editor_module.cpp)
add_library(jexweb_editor STATIC ${JEX_WEB_EDITOR_SOURCES})
target_link_libraries(jexweb_editor PUBLIC jexweb_core)

set(JEX_EDITOR_EMBEDS "SHELL:--embed-file ${JEX_WEB_DATA}/gdata.cga@/jex/gdata.cga")
file(GLOB JEX_EDITOR_LEVELS CONFIGURE_DEPENDS ${JEX_WEB_DATA}/*/*.map)
foreach(level ${JEX_EDITOR_LEVELS})
  file(RELATIVE_PATH name ${JEX_WEB_DATA} ${level})
  list(APPEND JEX_EDITOR_EMBEDS "SHELL:--embed-file ${level}@/levels/${name}")
endforeach()

add_executable(editor_module ${JEX_EDITOR_SOURCE}/editor_module.cpp)
target_link_libraries(editor_module PRIVATE jexweb_editor)
set_target_properties(editor_module PROPERTIES
  SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY ${JEX_WEB_OUT}
  LINK_DEPENDS "${JEX_WEB_DATA}/gdata.cga;${JEX_EDITOR_LEVELS}")
target_link_options(editor_module PRIVATE
  "SHELL:-s MODULARIZE=1"
  "SHELL:-s EXPORT_NAME=JexEditorModule"
  "SHELL:-s ALLOW_MEMORY_GROWTH=1"
  "SHELL:-s ENVIRONMENT=web"
  "SHELL:-s FORCE_FILESYSTEM=1"
  "SHELL:-s EXPORTED_FUNCTIONS=_malloc,_free"
  "SHELL:-s EXPORTED_RUNTIME_METHODS=[FS,UTF8ToString]"
  ${JEX_EDITOR_EMBEDS})

set(JEX_EDITOR_PAGE_FILES)
foreach(page_file editor.html editor.js editor.css)
  add_custom_command(
    OUTPUT ${JEX_WEB_OUT}/${page_file}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${JEX_EDITOR_SOURCE}/page/${page_file} ${JEX_WEB_OUT}/${page_file}
    DEPENDS ${JEX_EDITOR_SOURCE}/page/${page_file}
    COMMENT "Copying the editor's ${page_file}")
  list(APPEND JEX_EDITOR_PAGE_FILES ${JEX_WEB_OUT}/${page_file})
endforeach()
add_custom_target(editor_page ALL DEPENDS ${JEX_EDITOR_PAGE_FILES})
