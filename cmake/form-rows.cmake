# Writes the rows "Valider" stands on at each stage (stage_rows.h) from the form, where
# the controls are placed once: the first stage's is "Valider"'s own designed row, the
# second's the result box's (Edit6).
# Usage: cmake -DINPUT=jeu.ui -DOUTPUT=stage_rows.h -P form-rows.cmake
file(READ ${INPUT} form)

# The designed top of the control named `name`.
function(designed_top name out)
    string(FIND "${form}" "name=\"${name}\">" start)
    if(start EQUAL -1)
        message(FATAL_ERROR "${INPUT} has no control named ${name}")
    endif()
    string(SUBSTRING "${form}" ${start} -1 rest)
    if(NOT rest MATCHES "<property name=\"geometry\"><rect><x>[0-9]+</x><y>([0-9]+)</y>")
        message(FATAL_ERROR "${INPUT}: ${name} has no geometry")
    endif()
    set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()

designed_top(Button2 first)
designed_top(Edit6 second)
set(code "// Written by cmake/form-rows.cmake from resources/jeu.ui: move the controls there.\n")
string(APPEND code "#pragma once\n\n")
string(APPEND code "// The stage marker: the row \"Valider\" stands on.\n")
string(APPEND code "inline constexpr int FirstStageTop = ${first};\n")
string(APPEND code "inline constexpr int SecondStageTop = ${second};\n")
# Written only when changed, so that a build after an unrelated edit of the form does not
# recompile everything that includes the window.
if(EXISTS ${OUTPUT})
    file(READ ${OUTPUT} before)
endif()
if(NOT "${before}" STREQUAL "${code}")
    file(WRITE ${OUTPUT} "${code}")
endif()
