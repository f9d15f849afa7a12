# Runs PROGRAM with the arguments ARGS in a fresh folder WORKDIR, into which each path of COPY is
# copied first. The program must exit with 0 and, when EXPECTED names a file, print exactly what
# that file holds (its output is left in WORKDIR/actual.txt to compare or to take over).
file(REMOVE_RECURSE "${WORKDIR}")
file(MAKE_DIRECTORY "${WORKDIR}")
foreach(path IN LISTS COPY)
  file(COPY "${path}" DESTINATION "${WORKDIR}")
endforeach()
execute_process(COMMAND "${PROGRAM}" ${ARGS}
  WORKING_DIRECTORY "${WORKDIR}"
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
file(WRITE "${WORKDIR}/actual.txt" "${out}")
if(NOT rc STREQUAL "0")
  message(FATAL_ERROR "${PROGRAM} exited with ${rc}\n${err}")
endif()
if(EXPECTED)
  file(READ "${EXPECTED}" want)
  if(NOT out STREQUAL want)
    find_program(DIFF diff)
    if(DIFF)
      execute_process(COMMAND "${DIFF}" -u "${EXPECTED}" "${WORKDIR}/actual.txt")
    endif()
    message(FATAL_ERROR "the output of ${PROGRAM} (${WORKDIR}/actual.txt) differs from ${EXPECTED}")
  endif()
endif()
