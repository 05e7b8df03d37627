# The Windows build (cmake/mingw-w64-x86_64.cmake, scripts/windows): the game
# and jextool as ".exe" files linked statically against SDL2, libpng and
# zlib, so that they run from an unpacked folder with nothing installed. The
# data files come from the Linux build's game folder.
if(TARGET SDL2::SDL2-static)
  target_link_libraries(jexsdl PRIVATE SDL2::SDL2-static)
endif()

# The game is a program of the window subsystem: a double-click opens no
# console beside it. Started from a console it attaches to it, and without
# one it keeps a log beside the settings (src/hosts/common/program_output).
set_target_properties(jexvorz PROPERTIES WIN32_EXECUTABLE ON)
# No date of the link in the programs: two builds give the same bytes.
foreach(program jexvorz jextool)
  target_link_options(${program} PRIVATE -Wl,--no-insert-timestamp)
endforeach()

# Each program's icon, version information and manifest (UTF-8 file names,
# per-monitor DPI awareness, long paths).
set(JEX_WINDOWS_ICON "" CACHE FILEPATH "The programs' icon: the Linux build's icons/jexvorz.ico")
if(NOT EXISTS "${JEX_WINDOWS_ICON}")
  message(FATAL_ERROR "JEX_WINDOWS_ICON names no icon (\"${JEX_WINDOWS_ICON}\"): scripts/windows gives the "
                      "Linux build's build/icons/jexvorz.ico")
endif()
set(JEX_VERSION_QUAD "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")
enable_language(RC)
set(JEX_DESCRIPTION_jexvorz "Jex`s Vorz")
set(JEX_DESCRIPTION_jextool "Jex`s Vorz level designer's tool")
foreach(program jexvorz jextool)
  set(JEX_PROGRAM ${program})
  set(JEX_DESCRIPTION "${JEX_DESCRIPTION_${program}}")
  set(JEX_MANIFEST ${CMAKE_BINARY_DIR}/windows/${program}.manifest)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/windows/program.manifest.in ${JEX_MANIFEST} @ONLY)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/windows/program.rc.in ${CMAKE_BINARY_DIR}/windows/${program}.rc @ONLY)
  target_sources(${program} PRIVATE ${CMAKE_BINARY_DIR}/windows/${program}.rc)
  set_source_files_properties(${CMAKE_BINARY_DIR}/windows/${program}.rc PROPERTIES OBJECT_DEPENDS
                              "${JEX_WINDOWS_ICON};${JEX_MANIFEST}")
endforeach()
