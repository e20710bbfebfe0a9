# The fuzz targets: one fuzz_<target>.cpp each, sharing fuzz_support.cpp. Included by the
# normal test build (which replays the kept inputs) and by the fuzzing build (CMakeLists.txt
# here, run by scripts/fuzz).
set(WICK_FUZZ_DIR ${CMAKE_CURRENT_LIST_DIR})
file(GLOB WICK_FUZZ_SOURCES CONFIGURE_DEPENDS ${WICK_FUZZ_DIR}/fuzz_*.cpp)
list(REMOVE_ITEM WICK_FUZZ_SOURCES ${WICK_FUZZ_DIR}/fuzz_support.cpp)
set(WICK_FUZZ_TARGETS)
foreach(source ${WICK_FUZZ_SOURCES})
  get_filename_component(name ${source} NAME_WE)
  string(REGEX REPLACE "^fuzz_" "" name ${name})
  list(APPEND WICK_FUZZ_TARGETS ${name})
endforeach()

include(${WICK_FUZZ_DIR}/pending.cmake)
