# Writes the page's service worker (FOLDER/velmorant5-sw.js) from TEMPLATE, with the list
# of the files it keeps and a digest of their contents, so that each build names its own
# cache and a new build is found by the service worker's own change. It keeps every file
# of the folder but the notes and licences (.txt), the copies compressed for servers
# (.br, .gz) and itself: a file added to the page is kept with nothing else to change.
# The page's module that fetches the program compressed (velmorant5-arrival.js) is written
# into it, as a classic script's code.
# Usage: cmake -DFOLDER=<page folder> -DTEMPLATE=<velmorant5-sw.js.in> -P offline-stamp.cmake
file(GLOB files RELATIVE ${FOLDER} ${FOLDER}/*)
list(FILTER files EXCLUDE REGEX "\\.(txt|br|gz)$|^velmorant5-sw\\.js$")
list(SORT files)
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
file(READ ${FOLDER}/velmorant5-arrival.js ARRIVAL)
string(REGEX REPLACE "(^|\n)export " "\\1" ARRIVAL "${ARRIVAL}")
string(STRIP "${ARRIVAL}" ARRIVAL)
configure_file(${TEMPLATE} ${FOLDER}/velmorant5-sw.js @ONLY)
