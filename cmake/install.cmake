# Installing on Linux as Debian lays out its games (cmake --install, and
# scripts/package for the .deb): the game and jextool in games/, the
# data files, episodes and bundled demos in share/games/jexvorz/ (where the
# game looks for them, beside its own folder), a desktop entry, the icons in
# the hicolor sizes and the manual pages in section 6.
set(JEX_INSTALL_DATA share/games/jexvorz)
set(JEX_ICON_SIZES 16 22 24 32 48 64 128 256)

# The icons, drawn by jextool from the game's own sprite set: the hero.
set(JEX_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(JEX_ICON_FILES)
foreach(size ${JEX_ICON_SIZES})
  set(icon ${JEX_ICON_DIR}/hicolor/${size}x${size}/apps/jexvorz.png)
  add_custom_command(
    OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${JEX_ICON_DIR}/hicolor/${size}x${size}/apps
    COMMAND jextool sprites icon ${JEX_GAME_DIR}/gdata.cga --size ${size} -o ${icon}
    DEPENDS jextool ${JEX_GAME_DIR}/gdata.cga
    COMMENT "Drawing the ${size} x ${size} icon"
    VERBATIM)
  list(APPEND JEX_ICON_FILES ${icon})
  install(FILES ${icon} DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
# The Windows build's .exe and installer take theirs from here (scripts/windows).
add_custom_command(
  OUTPUT ${JEX_ICON_DIR}/jexvorz.ico
  # Its own folder: the hicolor icons' commands may not have run yet.
  COMMAND ${CMAKE_COMMAND} -E make_directory ${JEX_ICON_DIR}
  COMMAND jextool sprites icon ${JEX_GAME_DIR}/gdata.cga --size 16 --size 24 --size 32 --size 48 --size 64
          --size 256 -o ${JEX_ICON_DIR}/jexvorz.ico
  DEPENDS jextool ${JEX_GAME_DIR}/gdata.cga
  COMMENT "Drawing the Windows icon"
  VERBATIM)
add_custom_target(game_icons ALL DEPENDS ${JEX_ICON_FILES} ${JEX_ICON_DIR}/jexvorz.ico)

# The manual pages, dated by the last commit, as the package is.
set(JEX_MANUAL_DATE "$ENV{SOURCE_DATE_EPOCH}")
if(JEX_MANUAL_DATE STREQUAL "")
  execute_process(COMMAND git -C ${CMAKE_SOURCE_DIR} log -1 --format=%cs
                  OUTPUT_VARIABLE JEX_MANUAL_DATE OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
else()
  string(TIMESTAMP JEX_MANUAL_DATE "%Y-%m-%d" UTC)
endif()
foreach(page jexvorz jextool)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/linux/${page}.6.in ${CMAKE_BINARY_DIR}/man/${page}.6 @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/man/${page}.6 DESTINATION share/man/man6)
endforeach()

install(TARGETS jexvorz DESTINATION games)
install(TARGETS jextool DESTINATION games)
install(FILES ${CMAKE_SOURCE_DIR}/cmake/linux/jexvorz.desktop DESTINATION share/applications)

# Exactly the files the build made, never what a run in build/game/ left.
foreach(file ${JEX_GRAPHICS_FILES} ${JEX_WORLD_OUTPUTS})
  file(RELATIVE_PATH relative ${JEX_GAME_DIR} ${file})
  if(relative MATCHES "^\\.\\.")
    continue()  # the level checker's stamps, outside the game folder
  endif()
  get_filename_component(folder ${relative} DIRECTORY)
  install(FILES ${file} DESTINATION ${JEX_INSTALL_DATA}/${folder})
endforeach()
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/demos/ DESTINATION ${JEX_INSTALL_DATA}/demos
        FILES_MATCHING PATTERN "*.txt")
