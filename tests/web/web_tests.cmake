# Included from tests/CMakeLists.txt when building for the browser: the page served from
# 127.0.0.1 and driven in Debian's Chromium, Firefox ESR and WebKit (scripts/test-web.sh runs them).
# The program as shipped with a hook through which the tests read the instruction they must
# answer, in a page of its own.
qt_add_executable(velmorant5_hooked ${PROJECT_SOURCE_DIR}/web/main_web.cpp ${CMAKE_CURRENT_SOURCE_DIR}/web/test_hooks.cpp)
target_link_libraries(velmorant5_hooked PRIVATE web_bridge web_fonts project_options)
set(page ${PROJECT_BINARY_DIR}/page-tests/velmorant5)
velmorant_web_folder(velmorant5_hooked ${page} ALL)
foreach(test whole_exercise_by_mouse mouse_over_controls phone_and_tablet typing privacy_and_failures screen_reader offline
        school_servers)
    add_test(NAME Web.${test} COMMAND node ${CMAKE_CURRENT_SOURCE_DIR}/web/${test}.mjs ${page})
    set_tests_properties(Web.${test} PROPERTIES TIMEOUT 300)
endforeach()
# A fling's glide is timed by the frames the browser draws: the phones' test runs alone.
set_tests_properties(Web.phone_and_tablet PROPERTIES RUN_SERIAL ON)

# The page read by Orca in each browser's own window, on a private display. Labelled
# by_ear: scripts/test.sh runs them alone, when nothing else builds (on a busy machine
# Orca lets a Tab go by unheard now and then, even with the builds at the lowest priority).
foreach(browser chromium firefox)
    add_test(NAME Web.read_by_orca.${browser}
             COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/display/screen_reader.sh node
                     ${CMAKE_CURRENT_SOURCE_DIR}/web/orca_page.mjs ${page} ${browser})
    set_tests_properties(Web.read_by_orca.${browser} PROPERTIES TIMEOUT 300 LABELS by_ear)
endforeach()

# What Firefox tells screen readers of the page, read through AT-SPI in a D-Bus session and
# on an accessibility bus of the test's own, Firefox's window on a private display.
add_test(NAME Web.screen_reader_firefox
         COMMAND ${CMAKE_COMMAND} -E env OWN_ACCESSIBILITY_BUS=1 bash ${CMAKE_CURRENT_SOURCE_DIR}/web/on_display.sh
                 ${CMAKE_CURRENT_SOURCE_DIR}/web/screen_reader_firefox.mjs ${page})
set_tests_properties(Web.screen_reader_firefox PROPERTIES TIMEOUT 300)

# The page kept on the device and played offline in Firefox ESR and in WebKit (Safari's
# engine), WebKit's browser on a private display.
add_test(NAME Web.offline_engines
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/web/on_display.sh ${CMAKE_CURRENT_SOURCE_DIR}/web/offline_engines.mjs ${page})
set_tests_properties(Web.offline_engines PROPERTIES TIMEOUT 300)

# The page from Debian's Apache with LISEZ-MOI.txt's recipe, in Firefox ESR and WebKit.
add_test(NAME Web.school_servers_engines
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/web/on_display.sh ${CMAKE_CURRENT_SOURCE_DIR}/web/school_servers_engines.mjs
                 ${page})
set_tests_properties(Web.school_servers_engines PROPERTIES TIMEOUT 300)

# The SCORM packages in a learning platform's page with a real SCORM runtime, in
# Chromium and Firefox ESR.
add_test(NAME Web.learning_platform
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/web/on_display.sh ${CMAKE_CURRENT_SOURCE_DIR}/web/learning_platform.mjs
                 ${page} ${PROJECT_BINARY_DIR} ${PROJECT_VERSION})
# The longest, and mostly waiting on the platform's runtime and clock: started first, beside
# the others (scripts/test.sh runs two browser tests at a time).
set_tests_properties(Web.learning_platform PROPERTIES TIMEOUT 600 COST 1000)

# What the page tells a learning platform, its own script in Node with a stand-in for
# the platform's frames, runtime and clock: visits and runtimes as classes meet them.
add_test(NAME Web.reporting COMMAND node --experimental-vm-modules --disable-warning=ExperimentalWarning
         ${CMAKE_CURRENT_SOURCE_DIR}/web/reporting.mjs)

# The program and its page follow the list of what they say to each other.
add_test(NAME Web.bridge_contract COMMAND node ${CMAKE_CURRENT_SOURCE_DIR}/web/bridge_contract.mjs)
