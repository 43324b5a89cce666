# Tests of the program as a whole: its command line, and its window on a virtual display.
add_test(NAME cli_help COMMAND sh -c "\"$1\" --help | grep -q '^usage: truck-workshop'" sh $<TARGET_FILE:truck-workshop>)
add_test(NAME cli_version COMMAND sh -c "test \"$(\"$1\" --version)\" = 'truck-workshop ${PROJECT_VERSION}'" sh
         $<TARGET_FILE:truck-workshop>)
add_test(NAME cli_unknown_argument COMMAND sh -c "\"$1\" --fly 2>/dev/null; test $? -eq 2" sh $<TARGET_FILE:truck-workshop>)

# The window test starts Xvfb itself and the game in it; it reads the display through Xlib.
target_link_libraries(test_window PRIVATE X11)
target_compile_definitions(test_window PRIVATE TW_GAME_BINARY="$<TARGET_FILE:truck-workshop>")
add_dependencies(test_window truck-workshop)
