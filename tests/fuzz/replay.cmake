# Every input that once broke a reader, and the seeds, replayed through its fuzz target by
# ctest in the normal build: no fuzzer needed, the sanitizers of the build catch the fault.
include(${CMAKE_CURRENT_LIST_DIR}/targets.cmake)

add_library(wickfuzzsupport STATIC ${WICK_FUZZ_DIR}/fuzz_support.cpp)
target_link_libraries(wickfuzzsupport PUBLIC wickcore)
set_target_properties(wickfuzzsupport PROPERTIES AUTOMOC OFF)
foreach(target ${WICK_FUZZ_TARGETS})
  set(reader wickcore)
  if(target STREQUAL "trackmill")
    set(reader trackmillcore)
  endif()
  add_executable(replay_${target} ${WICK_FUZZ_DIR}/fuzz_${target}.cpp ${WICK_FUZZ_DIR}/replay_main.cpp
                                  ${WICK_FUZZ_DIR}/no_sync.cpp)
  target_link_libraries(replay_${target} PRIVATE wickfuzzsupport ${reader})
  set_target_properties(replay_${target} PROPERTIES AUTOMOC OFF)
  file(GLOB inputs CONFIGURE_DEPENDS ${WICK_FUZZ_DIR}/regressions/${target}/* ${WICK_FUZZ_DIR}/seeds/${target}/*)
  foreach(pending ${WICK_PENDING_REGRESSIONS})
    list(REMOVE_ITEM inputs ${WICK_FUZZ_DIR}/regressions/${pending})
  endforeach()
  if(inputs)
    add_test(NAME fuzz_replay_${target} COMMAND replay_${target} ${inputs})
  endif()
endforeach()
