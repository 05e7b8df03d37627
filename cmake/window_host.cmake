# The window host asks X whether a window manager runs (full screen without
# one is done by hand); where there is no X, it never needs to.
find_package(X11 QUIET)
if(X11_FOUND AND TARGET jexsdl)
  target_link_libraries(jexsdl PRIVATE X11::X11)
  target_compile_definitions(jexsdl PRIVATE JEX_HAVE_X11=1)
endif()
