# The episodes: every assets/episodes/<dir>/<level>.lvl level source is built
# into <dir>/<level>.map of the game directory with jextool, beside the
# episode's "maps.lst" and "episode.txt"; "epps.lst" goes on top. Each
# episode must then pass the level checker, or the build fails.
set(JEX_EPISODE_SOURCES ${CMAKE_SOURCE_DIR}/assets/episodes)
set(JEX_WORLD_OUTPUTS)

add_custom_command(
  OUTPUT ${JEX_GAME_DIR}/epps.lst
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${JEX_EPISODE_SOURCES}/epps.lst ${JEX_GAME_DIR}/epps.lst
  DEPENDS ${JEX_EPISODE_SOURCES}/epps.lst
  COMMENT "Copying the episode list")
list(APPEND JEX_WORLD_OUTPUTS ${JEX_GAME_DIR}/epps.lst)

file(GLOB JEX_EPISODE_DIRS LIST_DIRECTORIES true CONFIGURE_DEPENDS ${JEX_EPISODE_SOURCES}/*)
foreach(episode_dir ${JEX_EPISODE_DIRS})
  if(NOT IS_DIRECTORY ${episode_dir})
    continue()
  endif()
  get_filename_component(episode ${episode_dir} NAME)
  set(out_dir ${JEX_GAME_DIR}/${episode})
  file(MAKE_DIRECTORY ${out_dir})
  set(episode_outputs)
  foreach(list_file maps.lst episode.txt)
    if(EXISTS ${episode_dir}/${list_file})
      add_custom_command(
        OUTPUT ${out_dir}/${list_file}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${episode_dir}/${list_file} ${out_dir}/${list_file}
        DEPENDS ${episode_dir}/${list_file}
        COMMENT "Copying ${episode}/${list_file}")
      list(APPEND episode_outputs ${out_dir}/${list_file})
    endif()
  endforeach()
  file(GLOB level_sources CONFIGURE_DEPENDS ${episode_dir}/*.lvl)
  foreach(source ${level_sources})
    get_filename_component(level ${source} NAME_WE)
    add_custom_command(
      OUTPUT ${out_dir}/${level}.map
      COMMAND $<TARGET_FILE:jextool> map build ${source} -o ${out_dir}/${level}.map
      DEPENDS ${source} jextool
      COMMENT "Building the level ${episode}/${level}.map")
    list(APPEND episode_outputs ${out_dir}/${level}.map)
  endforeach()
  set(stamp ${CMAKE_BINARY_DIR}/episode_${episode}.checked)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND $<TARGET_FILE:jextool> check ${out_dir}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${episode_outputs} jextool
    COMMENT "Checking the levels of ${episode}")
  list(APPEND JEX_WORLD_OUTPUTS ${episode_outputs} ${stamp})
endforeach()

add_custom_target(game_world ALL DEPENDS ${JEX_WORLD_OUTPUTS})
