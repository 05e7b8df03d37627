# Benchmarks of the window host itself (presenting, the way to the audio
# device): they need SDL and, for presenting, a display.
find_package(benchmark QUIET)
file(GLOB JEX_WINDOW_BENCH_SOURCES CONFIGURE_DEPENDS bench/window/*.cpp)
if(benchmark_FOUND AND JEX_WINDOW_BENCH_SOURCES)
  add_executable(jexwindowbench ${JEX_WINDOW_BENCH_SOURCES})
  target_link_libraries(jexwindowbench PRIVATE jexsdl jexshell benchmark::benchmark benchmark::benchmark_main)
  if(TARGET SDL2::SDL2)
    target_link_libraries(jexwindowbench PRIVATE SDL2::SDL2)
  else()
    target_include_directories(jexwindowbench PRIVATE ${SDL2_INCLUDE_DIRS})
    target_link_libraries(jexwindowbench PRIVATE ${SDL2_LIBRARIES})
  endif()
endif()
