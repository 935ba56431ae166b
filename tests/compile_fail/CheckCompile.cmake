# Compiles one case of a source and checks the outcome: EXPECT is "compiles" or "fails"; a
# failure must come from a deleted function, not from some unrelated error.
execute_process(
  COMMAND ${CXX} -std=c++20 -fsyntax-only -I${INCLUDE} -DGP_CASE=${CASE} ${SOURCE}
  RESULT_VARIABLE result
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
if(EXPECT STREQUAL "compiles")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "case ${CASE} should compile:\n${err}")
  endif()
else()
  if(result EQUAL 0)
    message(FATAL_ERROR "case ${CASE} compiled, but it must not")
  endif()
  if(NOT err MATCHES "deleted")
    message(FATAL_ERROR "case ${CASE} failed for another reason:\n${err}")
  endif()
endif()
