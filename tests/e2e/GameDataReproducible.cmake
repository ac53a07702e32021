# Writes the game's data file again and compares it with the one the build
# wrote: the same sources must give the same bytes.
#   cmake -DWRITER=<datawriter> -DSOURCES=<gamedata> -DEXPECTED=<data.win> -DOUTPUT=<file> -P GameDataReproducible.cmake
execute_process(COMMAND ${WRITER} ${SOURCES} ${OUTPUT} RESULT_VARIABLE written)
if(NOT written EQUAL 0)
  message(FATAL_ERROR "the data-file writer failed (${written})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${EXPECTED} ${OUTPUT} RESULT_VARIABLE differs)
file(REMOVE ${OUTPUT})
if(NOT differs EQUAL 0)
  message(FATAL_ERROR "a second build of ${EXPECTED} differs from the first")
endif()
