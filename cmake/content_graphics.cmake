# The game's pictures and letters, compiled by jextool from their text
# sources into the game directory: the stroked font "litt.chr" always, the
# sprite set "gdata.cga" from assets/sprites/gdata.txt.
set(JEX_FONT_SOURCE ${CMAKE_SOURCE_DIR}/assets/font/litt.txt)
set(JEX_SPRITE_SOURCE ${CMAKE_SOURCE_DIR}/assets/sprites/gdata.txt)

add_custom_command(
  OUTPUT ${JEX_GAME_DIR}/litt.chr
  COMMAND jextool font build ${JEX_FONT_SOURCE} -o ${JEX_GAME_DIR}/litt.chr
  DEPENDS jextool ${JEX_FONT_SOURCE}
  COMMENT "Building the font litt.chr"
  VERBATIM)
set(JEX_GRAPHICS_FILES ${JEX_GAME_DIR}/litt.chr)

# Look again when a file appears in or leaves the sprites folder.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/sprites)
if(EXISTS ${JEX_SPRITE_SOURCE})
  add_custom_command(
    OUTPUT ${JEX_GAME_DIR}/gdata.cga
    COMMAND jextool sprites build ${JEX_SPRITE_SOURCE} -o ${JEX_GAME_DIR}/gdata.cga
    DEPENDS jextool ${JEX_SPRITE_SOURCE}
    COMMENT "Building the sprite set gdata.cga"
    VERBATIM)
  list(APPEND JEX_GRAPHICS_FILES ${JEX_GAME_DIR}/gdata.cga)
else()
  message(STATUS "assets/sprites/gdata.txt is not there yet: the game directory has no gdata.cga")
endif()

add_custom_target(game_graphics ALL DEPENDS ${JEX_GRAPHICS_FILES})
