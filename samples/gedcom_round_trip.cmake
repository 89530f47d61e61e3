# Imports the sample's GEDCOM file, exports the database, imports the export
# and compares the two databases file by file; the second export must equal
# the first. Called by CTest with KINFOLIO, GEDCOM and WORK set.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
function(run)
  execute_process(COMMAND ${KINFOLIO} ${ARGN} RESULT_VARIABLE status OUTPUT_QUIET)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "kinfolio ${ARGN} ended with status ${status}")
  endif()
endfunction()
run(import ${GEDCOM} ${WORK}/first)
run(export ${WORK}/first ${WORK}/first.ged)
run(import ${WORK}/first.ged ${WORK}/second)
run(export ${WORK}/second ${WORK}/second.ged)
foreach(name NAME2.DAT INDIV2.DAT MARR2.DAT)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/first/${name} ${WORK}/second/${name}
                  RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "${name} differs after export and import")
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/first.ged ${WORK}/second.ged
                RESULT_VARIABLE differs)
if(differs)
  message(FATAL_ERROR "the second export differs from the first")
endif()
file(REMOVE_RECURSE ${WORK})
