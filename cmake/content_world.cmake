# The episodes: every assets/episodes/<dir>/<level>.lvl level source is built
# into <dir>/<level>.map of the game directory with jextool, beside the
# episode's "maps.lst" and "episode.txt"; "epps.lst" goes on top. An episode
# to ship packed (its folder holds a file "pack", or its name is in
# JEX_PACKED_EPISODES) gets the two text files as one "episode.huf" instead:
# "jextool episode text" joins them as the packed file holds them and
# "jextool huf pack" codes that. Each episode must then pass the level
# checker, or the build fails. JEX_LEVEL_MAPS lists every map built, as <dir>/<level>.
set(JEX_EPISODE_SOURCES ${CMAKE_SOURCE_DIR}/assets/episodes)
set(JEX_PACKED_EPISODES "" CACHE STRING "Episode folders shipped as episode.huf besides those holding a file pack")
set(JEX_WORLD_OUTPUTS)
set(JEX_LEVEL_MAPS)

add_custom_command(
  OUTPUT ${JEX_GAME_DIR}/epps.lst
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${JEX_EPISODE_SOURCES}/epps.lst ${JEX_GAME_DIR}/epps.lst
  DEPENDS ${JEX_EPISODE_SOURCES}/epps.lst
  COMMENT "Copying the episode list")
list(APPEND JEX_WORLD_OUTPUTS ${JEX_GAME_DIR}/epps.lst)

# Look again when an episode folder, or a marker in one, comes or goes.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${JEX_EPISODE_SOURCES})
file(GLOB JEX_EPISODE_DIRS LIST_DIRECTORIES true CONFIGURE_DEPENDS ${JEX_EPISODE_SOURCES}/*)
foreach(episode_dir ${JEX_EPISODE_DIRS})
  if(NOT IS_DIRECTORY ${episode_dir})
    continue()
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${episode_dir})
  get_filename_component(episode ${episode_dir} NAME)
  set(out_dir ${JEX_GAME_DIR}/${episode})
  file(MAKE_DIRECTORY ${out_dir})
  set(episode_outputs)
  if(EXISTS ${episode_dir}/pack OR episode IN_LIST JEX_PACKED_EPISODES)
    set(text_sources ${episode_dir}/maps.lst)
    if(EXISTS ${episode_dir}/episode.txt)
      list(APPEND text_sources ${episode_dir}/episode.txt)
    endif()
    # The text the packed file codes, then the file itself.
    set(packed_text ${CMAKE_BINARY_DIR}/episode_${episode}.txt)
    add_custom_command(
      OUTPUT ${out_dir}/episode.huf
      COMMAND $<TARGET_FILE:jextool> episode text ${episode_dir} -o ${packed_text}
      COMMAND $<TARGET_FILE:jextool> huf pack ${packed_text} -o ${out_dir}/episode.huf
      # A plain copy left from an earlier build would stand beside it.
      COMMAND ${CMAKE_COMMAND} -E rm -f ${out_dir}/maps.lst ${out_dir}/episode.txt
      DEPENDS ${text_sources} jextool
      COMMENT "Packing ${episode}/episode.huf")
    list(APPEND episode_outputs ${out_dir}/episode.huf)
  else()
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
  endif()
  file(GLOB level_sources CONFIGURE_DEPENDS ${episode_dir}/*.lvl)
  foreach(source ${level_sources})
    get_filename_component(level ${source} NAME_WE)
    add_custom_command(
      OUTPUT ${out_dir}/${level}.map
      COMMAND $<TARGET_FILE:jextool> map build ${source} -o ${out_dir}/${level}.map
      DEPENDS ${source} jextool
      COMMENT "Building the level ${episode}/${level}.map")
    list(APPEND episode_outputs ${out_dir}/${level}.map)
    list(APPEND JEX_LEVEL_MAPS ${episode}/${level})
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
