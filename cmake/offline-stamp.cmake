# Writes the page's service worker (FOLDER/velmorant5-sw.js) from TEMPLATE, with the list
# of the files it keeps and a digest of their contents, so that each build names its own
# cache and a new build is found by the service worker's own change.
# Usage: cmake -DFOLDER=<page folder> -DTEMPLATE=<velmorant5-sw.js.in> -P offline-stamp.cmake
set(files index.html velmorant5-page.js velmorant5-keyboard.js velmorant5-mirror.js velmorant5-scorm.js velmorant5.js
          velmorant5.wasm
          favicon.ico manifest.webmanifest icon-192.png icon-512.png icon-maskable-512.png)
set(contents "")
set(listed "\"./\"")
foreach(file IN LISTS files)
    file(SHA256 ${FOLDER}/${file} digest)
    string(APPEND contents "${file} ${digest}\n")
    if(NOT file STREQUAL "index.html") # the folder itself stands for its page
        string(APPEND listed ", \"${file}\"")
    endif()
endforeach()
string(SHA256 BUILD "${contents}")
string(SUBSTRING ${BUILD} 0 16 BUILD)
set(FILES ${listed})
configure_file(${TEMPLATE} ${FOLDER}/velmorant5-sw.js @ONLY)
