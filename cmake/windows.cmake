# The Windows build (cmake/mingw-w64-x86_64.cmake, scripts/windows): the game
# and jextool as ".exe" files linked statically against SDL2, libpng and
# zlib, so that they run from an unpacked folder with nothing installed. The
# data files come from the Linux build's game folder.
if(TARGET SDL2::SDL2-static)
  target_link_libraries(jexsdl PRIVATE SDL2::SDL2-static)
endif()

# File names go through the C library as UTF-8 (std::filesystem hands them
# over so): the manifest makes Windows read them so too.
enable_language(RC)
foreach(program jexvorz jextool)
  target_sources(${program} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/windows/utf8.rc)
endforeach()
