# The libFuzzer targets in fuzz/: one executable per reader of outside data.
# Off by default; it needs clang:
#   CC=clang CXX=clang++ cmake -S . -B build-fuzz -DJEX_FUZZ=ON
# When on, the game logic (every library of src/) is compiled with
# coverage and the address and undefined-behaviour sanitizers, so everything
# in this build folder that links it (the game, jextool, the tests) carries
# the sanitizers as well.
option(JEX_FUZZ "Build the libFuzzer targets in fuzz/ (clang only)" OFF)
if(NOT JEX_FUZZ)
  return()
endif()
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(WARNING "JEX_FUZZ needs clang (CC=clang CXX=clang++); no fuzz targets are built")
  return()
endif()

set(JEX_FUZZ_SANITIZERS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
# The libraries are already defined when this file is included, so the flags
# go on them directly rather than through add_compile_options.
foreach(lib jexutil jexplatform jexconfig jexinput jexsound jexgraphics jexworld jexgame
    jexcreatures jexplay jexfrontend jexchecker jexhostcommon jexheadless jexshell)
  target_compile_options(${lib} PRIVATE -fsanitize=fuzzer-no-link ${JEX_FUZZ_SANITIZERS})
  target_link_options(${lib} INTERFACE -fsanitize=address,undefined)
endforeach()

file(GLOB JEX_FUZZ_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/*.cpp)
foreach(source ${JEX_FUZZ_SOURCES})
  get_filename_component(name ${source} NAME_WE)
  add_executable(${name} ${source})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer ${JEX_FUZZ_SANITIZERS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${name} PRIVATE jexshell jexchecker jexheadless)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  list(APPEND JEX_FUZZ_TARGETS ${name})
endforeach()
if(JEX_FUZZ_TARGETS)
  add_custom_target(fuzz DEPENDS ${JEX_FUZZ_TARGETS})
endif()
