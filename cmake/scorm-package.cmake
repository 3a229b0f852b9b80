# Makes a SCORM content package of the page: the page folder's files, with only the
# precompressed copies that the page fetches itself (COMPRESSED: a learning platform sends
# each file as it is, and never picks a compressed copy for a browser), the teachers'
# note, and an imsmanifest.xml at the root that lists every one of them, zipped.
# Usage: cmake -DFOLDER=<page folder> -DSTAGING=<empty work folder> -DMANIFEST=<template>
#              -DNOTE=<teachers' note> -DVERSION=<x.y.z> -DOUT=<zip> -DCOMPRESSED=<file,file...>
#              -P scorm-package.cmake
file(REMOVE_RECURSE ${STAGING})
file(COPY ${FOLDER}/ DESTINATION ${STAGING} PATTERN "*.br" EXCLUDE PATTERN "*.gz" EXCLUDE)
string(REPLACE "," ";" COMPRESSED "${COMPRESSED}")
foreach(file IN LISTS COMPRESSED)
    file(COPY ${FOLDER}/${file} DESTINATION ${STAGING})
endforeach()
file(COPY ${NOTE} DESTINATION ${STAGING})
file(GLOB_RECURSE files RELATIVE ${STAGING} ${STAGING}/*)
list(SORT files)
set(FILES "")
foreach(file IN LISTS files)
    string(APPEND FILES "      <file href=\"${file}\"/>\n")
endforeach()
string(STRIP "${FILES}" FILES)
set(FILES "      ${FILES}")
set(TITLE "VELMORANT 5ème")
set(DESCRIPTION "Exercice de 5ème : développer k(a + b) en deux étapes, avec l'aide d'une chouette. La plateforme \
reçoit, pour l'enseignant, chaque réponse validée, le nombre d'exercices terminés, un score et le temps passé.")
configure_file(${MANIFEST} ${STAGING}/imsmanifest.xml @ONLY)
file(REMOVE ${OUT})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${OUT} --format=zip imsmanifest.xml ${files}
                WORKING_DIRECTORY ${STAGING} RESULT_VARIABLE zipped)
if(NOT zipped EQUAL 0)
    message(FATAL_ERROR "Could not zip ${OUT}")
endif()
