# The helper of the kill trial (scripts/kill-trial): saves a slot over and
# over until killed, and checks the slot afterwards.
add_executable(jexslotsaver ${CMAKE_SOURCE_DIR}/fuzz/kill_trial/slot_saver.cpp)
target_link_libraries(jexslotsaver PRIVATE jexshell jexheadless)
