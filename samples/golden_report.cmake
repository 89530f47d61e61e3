# Runs the program on a copy of the sample database and compares the report
# file it appends with the expected bytes; the database must come out
# unchanged. Called by CTest with KINFOLIO, SAMPLE, EXPECTED and WORK set.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${SAMPLE}/ DESTINATION ${WORK})
execute_process(
  COMMAND ${KINFOLIO} report ${WORK} 39 --output ${WORK}/REPORT.TXT --date 12-20-2026
  RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "kinfolio report ended with status ${status}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/REPORT.TXT ${EXPECTED}
                RESULT_VARIABLE differs)
if(differs)
  message(FATAL_ERROR "the report differs from ${EXPECTED}")
endif()
foreach(name NAME2.DAT INDIV2.DAT MARR2.DAT)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/${name} ${SAMPLE}/${name}
                  RESULT_VARIABLE changed)
  if(changed)
    message(FATAL_ERROR "${name} was changed by the report")
  endif()
endforeach()
file(GLOB left ${WORK}/*.DAT ${WORK}/ZR.IDX)
list(LENGTH left count)
if(NOT count EQUAL 3)
  message(FATAL_ERROR "scratch files were left behind: ${left}")
endif()
file(REMOVE_RECURSE ${WORK})
