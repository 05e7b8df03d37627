# A picture of every level, the whole map in the game's sprites, made with
# "jextool map render" into build/levels/<episode>/<level>.png for designers
# (docs/levels/ keeps one of each episode).
if(NOT JEX_LEVEL_MAPS OR NOT EXISTS ${CMAKE_SOURCE_DIR}/assets/sprites/gdata.txt)
  return()
endif()
set(JEX_LEVEL_PICTURES)
foreach(level ${JEX_LEVEL_MAPS})
  get_filename_component(episode_dir ${CMAKE_BINARY_DIR}/levels/${level} DIRECTORY)
  file(MAKE_DIRECTORY ${episode_dir})
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/levels/${level}.png
    COMMAND $<TARGET_FILE:jextool> map render ${JEX_GAME_DIR}/${level}.map --sprites ${JEX_GAME_DIR}/gdata.cga
            -o ${CMAKE_BINARY_DIR}/levels/${level}.png
    DEPENDS ${JEX_GAME_DIR}/${level}.map ${JEX_GAME_DIR}/gdata.cga jextool
    COMMENT "Drawing the level ${level}"
    VERBATIM)
  list(APPEND JEX_LEVEL_PICTURES ${CMAKE_BINARY_DIR}/levels/${level}.png)
endforeach()
add_custom_target(level_pictures ALL DEPENDS ${JEX_LEVEL_PICTURES})
add_dependencies(level_pictures game_world game_graphics)
