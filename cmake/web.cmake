# Included from app/CMakeLists.txt when building for the browser: the program, the page
# around it, and what a school's web server is given (velmorant5-web-<version>.zip).
# The browser has no fonts: the window's travel inside the program, cut down to the
# characters French text uses (Latin letters with their accents, punctuation, signs).
# The boxes' font also keeps the arrows, combining accents and mathematical signs a
# pupil might type: the page has no other font to fall back on.
set(french U+0020-007E,U+00A0-017F,U+2000-206F,U+20AC,U+2212)
set(typed ${french},U+0300-036F,U+2070-20CF,U+2100-22FF)
set(web_fonts)
foreach(font_and_characters
        /usr/share/fonts/opentype/comic-neue/ComicNeue-Regular.otf|${french}
        /usr/share/fonts/truetype/liberation2/LiberationSerif-Italic.ttf|${typed}
        /usr/share/fonts/truetype/liberation2/LiberationSerif-BoldItalic.ttf|${french})
    string(REPLACE "|" ";" font_and_characters ${font_and_characters})
    list(GET font_and_characters 0 font)
    list(GET font_and_characters 1 characters)
    get_filename_component(name ${font} NAME)
    set(subset ${CMAKE_CURRENT_BINARY_DIR}/fonts/${name})
    add_custom_command(OUTPUT ${subset}
        COMMAND /usr/bin/python3 -m fontTools.subset ${font} --output-file=${subset} --layout-features=*
                --unicodes=${characters}
        DEPENDS ${font}
        COMMENT "Cutting ${name} down to French text")
    set_source_files_properties(${subset} PROPERTIES QT_RESOURCE_ALIAS ${name})
    list(APPEND web_fonts ${subset})
endforeach()

# The program as shipped, and the same with a hook through which the browser tests read
# the instruction they must answer.
foreach(target velmorant5 velmorant5_hooked)
    qt_add_executable(${target} main_web.cpp)
    target_link_libraries(${target} PRIVATE window Qt6::GuiPrivate project_options)
    qt_add_resources(${target} "fonts" PREFIX "/fonts" FILES ${web_fonts})
endforeach()
target_sources(velmorant5_hooked PRIVATE ${PROJECT_SOURCE_DIR}/tests/web/test_hooks.cpp)

# The icons a device shows for the installed page, from the program's own 32-pixel icon
# enlarged by whole pixels; the maskable one with the icon inside the circle that a
# device may cut it to, on the window's colour. No dates inside: the same icon gives the
# same file, and the same build the same offline copy.
set(web_icons ${CMAKE_CURRENT_BINARY_DIR}/icons)
set(icon ${PROJECT_SOURCE_DIR}/resources/mainicon.png)
set(png_options -strip -define png:exclude-chunks=date,time)
add_custom_command(OUTPUT ${web_icons}/icon-192.png ${web_icons}/icon-512.png ${web_icons}/icon-maskable-512.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${web_icons}
    COMMAND convert ${icon} -filter point -resize 192x192 ${png_options} ${web_icons}/icon-192.png
    COMMAND convert ${icon} -filter point -resize 512x512 ${png_options} ${web_icons}/icon-512.png
    COMMAND convert ${icon} -filter point -resize 256x256 -background "#efefef" -gravity center -extent 512x512
            ${png_options} ${web_icons}/icon-maskable-512.png
    DEPENDS ${icon}
    COMMENT "Making the installed page's icons"
    VERBATIM)

# The page's folder (add ALL to build it by default): the page, the program, the icon, the licences and a note for whoever
# puts it on a server, with the large files also compressed for servers that can send them so; and what a device
# needs to install the page and keep it for working offline (the manifest, its icons, the service worker).
function(velmorant_web_folder target folder)
    set(page ${PROJECT_SOURCE_DIR}/resources/web)
    set(outputs ${folder}/index.html ${folder}/velmorant5-page.js ${folder}/velmorant5.js ${folder}/velmorant5.wasm
                ${folder}/velmorant5-sw.js)
    add_custom_command(OUTPUT ${outputs}
        COMMAND ${CMAKE_COMMAND} -E rm -rf ${folder}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND ${CMAKE_COMMAND} -E copy ${page}/index.html ${page}/velmorant5-page.js ${page}/LISEZ-MOI.txt
                ${page}/manifest.webmanifest ${web_icons}/icon-192.png ${web_icons}/icon-512.png
                ${web_icons}/icon-maskable-512.png ${folder}
        COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE_DIR:${target}>/${target}.js ${folder}/velmorant5.js
        COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE_DIR:${target}>/${target}.wasm ${folder}/velmorant5.wasm
        COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/resources/mainicon.ico ${folder}/favicon.ico
        COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/LICENSE ${folder}/LICENSE.txt
        COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/resources/windows/QT-LICENSE.txt ${folder}/QT-LICENSE.txt
        COMMAND ${CMAKE_COMMAND} -E copy /usr/share/doc/fonts-comic-neue/copyright ${folder}/FONT-LICENSE-COMIC-NEUE.txt
        COMMAND ${CMAKE_COMMAND} -E copy /usr/share/doc/fonts-liberation2/copyright ${folder}/FONT-LICENSE-LIBERATION.txt
        COMMAND gzip -9 -k -f ${folder}/velmorant5.wasm ${folder}/velmorant5.js
        COMMAND brotli -q 11 -k -f ${folder}/velmorant5.wasm ${folder}/velmorant5.js
        COMMAND ${CMAKE_COMMAND} -DFOLDER=${folder} -DTEMPLATE=${page}/velmorant5-sw.js.in
                -P ${PROJECT_SOURCE_DIR}/cmake/offline-stamp.cmake
        DEPENDS ${target} ${page}/index.html ${page}/velmorant5-page.js ${page}/LISEZ-MOI.txt
                ${page}/manifest.webmanifest ${page}/velmorant5-sw.js.in ${PROJECT_SOURCE_DIR}/cmake/offline-stamp.cmake
                ${web_icons}/icon-192.png
                ${PROJECT_SOURCE_DIR}/resources/mainicon.ico ${PROJECT_SOURCE_DIR}/LICENSE
                ${PROJECT_SOURCE_DIR}/resources/windows/QT-LICENSE.txt
        COMMENT "Gathering the page in ${folder}")
    add_custom_target(${target}_page ${ARGN} DEPENDS ${outputs})
endfunction()
velmorant_web_folder(velmorant5 ${PROJECT_BINARY_DIR}/page/velmorant5 ALL)
velmorant_web_folder(velmorant5_hooked ${PROJECT_BINARY_DIR}/page-tests/velmorant5 ALL)

set(zip ${PROJECT_BINARY_DIR}/velmorant5-web-${PROJECT_VERSION}.zip)
add_custom_command(OUTPUT ${zip}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${zip}
    COMMAND ${CMAKE_COMMAND} -E chdir ${PROJECT_BINARY_DIR}/page ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip velmorant5
    DEPENDS velmorant5_page ${PROJECT_BINARY_DIR}/page/velmorant5/index.html
    COMMENT "Building velmorant5-web-${PROJECT_VERSION}.zip")
add_custom_target(web_package ALL DEPENDS ${zip})

# The floor for the start-up benchmark (scripts/bench-web.sh): one label in the program's
# own sans-serif font, the same page.
qt_add_executable(minimal_label EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/bench/minimal_label.cpp)
target_link_libraries(minimal_label PRIVATE Qt6::Widgets project_options)
list(FILTER web_fonts INCLUDE REGEX "ComicNeue")
qt_add_resources(minimal_label "label_font" PREFIX "/fonts" FILES ${web_fonts})
velmorant_web_folder(minimal_label ${PROJECT_BINARY_DIR}/page-bench/minimal_label)
