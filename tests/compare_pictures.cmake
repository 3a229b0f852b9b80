# Runs the picture generator into OUTPUT and compares what it drew with COMMITTED.
file(REMOVE_RECURSE ${OUTPUT})
file(MAKE_DIRECTORY ${OUTPUT})
execute_process(COMMAND ${GENERATOR} ${OUTPUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the generator failed: ${result}")
endif()
foreach(picture bulle.bmp fenetre.ico mainicon.ico)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT}/${picture} ${COMMITTED}/${picture}
                    RESULT_VARIABLE different)
    if(different)
        message(FATAL_ERROR "${picture} differs from what the generator draws: run scripts/pictures/draw-pictures.sh")
    endif()
endforeach()
