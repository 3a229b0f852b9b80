# Included from tests/CMakeLists.txt when the window is built.
add_executable(window_tests window_test_main.cpp window_fixture.h layout_test.cpp flow_test.cpp
               model_test.cpp screen_reader_test.cpp heard_events.h pictures_test.cpp
               input_test.cpp screen_test.cpp)
target_link_libraries(window_tests PRIVATE window offscreen_screen Qt6::Test Qt6::GuiPrivate GTest::gtest project_options)
target_compile_definitions(window_tests PRIVATE RESOURCES_DIR="${PROJECT_SOURCE_DIR}/resources")
if(WIN32)
    qt_import_plugins(window_tests INCLUDE Qt6::QOffscreenIntegrationPlugin)
endif()
if(WIN32)
    set(window_tier "offscreen;windows")
else()
    set(window_tier offscreen)
endif()
add_test_cases(window_tests WindowTests.EveryCase "${window_tier}" 120)

# The whole window suite again on a screen of twice the density: the layout stays in
# logical pixels, so every place, size and stage marker reads the same.
add_test(NAME WindowTests.AtScaleFactorTwo COMMAND window_tests)
set_tests_properties(WindowTests.AtScaleFactorTwo PROPERTIES ENVIRONMENT "${sanitizer_env};QT_SCALE_FACTOR=2")

# Small screens at fractional scales, checked in the screen's own pixels.
foreach(scale 1.25 1.5 1.75)
    add_test(NAME WindowTests.SmallScreensAtScale${scale} COMMAND window_tests --gtest_filter=FractionalScales/*)
    set_tests_properties(WindowTests.SmallScreensAtScale${scale} PROPERTIES ENVIRONMENT "${sanitizer_env};QT_SCALE_FACTOR=${scale}")
endforeach()

if(WIN32)
    include(windows/windows_tests.cmake)
    return()
endif()

# The committed pictures are exactly what the generator draws.
add_test(NAME Pictures.AreWhatTheGeneratorDraws
         COMMAND ${CMAKE_COMMAND} -DGENERATOR=$<TARGET_FILE:draw_pictures>
                 -DCOMMITTED=${PROJECT_SOURCE_DIR}/resources -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/pictures
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/compare_pictures.cmake)
set_tests_properties(Pictures.AreWhatTheGeneratorDraws PROPERTIES ENVIRONMENT "${sanitizer_env};QT_QPA_PLATFORM=offscreen")

# On a real display: Xvfb and openbox, real input, the built program.
foreach(scenario framed_sized_and_closed quitter_click accessible_play small_screen)
    add_test(NAME Display.${scenario}
             COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/display/${scenario}.sh $<TARGET_FILE:velmorant5>)
    set_tests_properties(Display.${scenario} PROPERTIES
        ENVIRONMENT "${sanitizer_env};VELMORANT_ANSWERS=${CMAKE_CURRENT_BINARY_DIR}/answers.json" TIMEOUT 120)
endforeach()

add_test(NAME Display.small_screen_title_bar_only
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/display/small_screen.sh $<TARGET_FILE:velmorant5>)
set_tests_properties(Display.small_screen_title_bar_only PROPERTIES
    ENVIRONMENT "${sanitizer_env};WM_FRAME=title-bar-only" TIMEOUT 120)

# A whole exercise by ear: the keyboard alone, under Orca, what it says checked.
add_test(NAME Display.screen_reader
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/display/screen_reader.sh
                 /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/display/screen_reader_play.py $<TARGET_FILE:velmorant5>)
set_tests_properties(Display.screen_reader PROPERTIES
    ENVIRONMENT "${sanitizer_env};VELMORANT_ANSWERS=${CMAKE_CURRENT_BINARY_DIR}/answers.json" TIMEOUT 300)

add_test(NAME Display.window_identity
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/display/window_identity.sh $<TARGET_FILE:velmorant5>
                 ${PROJECT_SOURCE_DIR}/resources)
set_tests_properties(Display.window_identity PROPERTIES ENVIRONMENT "${sanitizer_env}" TIMEOUT 120)

# Where neither the named fonts nor their stand-ins are installed.
add_test(NAME WindowTests.WithoutTheStandInFonts COMMAND window_tests --gtest_filter=Fonts.*)
set_tests_properties(WindowTests.WithoutTheStandInFonts PROPERTIES ENVIRONMENT
    "${sanitizer_env};FONTS_WITHOUT_STAND_INS=1;FONTCONFIG_FILE=${CMAKE_CURRENT_SOURCE_DIR}/fonts-without-stand-ins.conf")

# Where the named fonts themselves are installed.
add_test(NAME WindowTests.WithTheNamedFonts COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/named_fonts.sh $<TARGET_FILE:window_tests>)
set_tests_properties(WindowTests.WithTheNamedFonts PROPERTIES ENVIRONMENT "${sanitizer_env}")

# Started where no display can be opened.
add_test(NAME Program.WithoutADisplayFailsWithAMessage
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/no_display.sh $<TARGET_FILE:velmorant5>)
set_tests_properties(Program.WithoutADisplayFailsWithAMessage PROPERTIES ENVIRONMENT "${sanitizer_env}")
add_test(NAME Program.StartUpWarningsReachStandardErrorOnce
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/start_messages.sh $<TARGET_FILE:velmorant5>)
set_tests_properties(Program.StartUpWarningsReachStandardErrorOnce PROPERTIES ENVIRONMENT "${sanitizer_env}")

# Installing and packaging, in the normal build only: the sanitized one is no
# program to ship.
if(NOT VELMORANT_SANITIZE)
    add_test(NAME Package.InstallsAndPackagesWithItsDependencies
             COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/packaging/check_package.sh ${PROJECT_BINARY_DIR}
                     ${CMAKE_CURRENT_BINARY_DIR}/packaging)
endif()
