# Fails when the .exe a teacher copies grows past its budget.
file(SIZE "${EXE}" size)
message(STATUS "${EXE}: ${size} bytes, at most ${LIMIT}")
if(size GREATER LIMIT)
  message(FATAL_ERROR "prozent.exe is ${size} bytes, more than ${LIMIT}")
endif()
