# Shared helpers so that each area only lists what is its own.

# bs_engine_area(<area> [DEPS ...] [PUBLIC_LIBS ...])
# Builds engine/<area>/*.cpp (non-recursive) into the static library engine_<area>.
function(bs_engine_area area)
  cmake_parse_arguments(A "" "" "DEPS;PUBLIC_LIBS;EXTRA_SOURCES" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(engine_${area} STATIC ${srcs} ${A_EXTRA_SOURCES})
  target_include_directories(engine_${area} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/engine/compat)
  target_link_libraries(engine_${area} PUBLIC ${A_DEPS} ${A_PUBLIC_LIBS})
  set_property(GLOBAL APPEND PROPERTY BS_ENGINE_AREAS engine_${area})
endfunction()

# bs_test_program(<name> LABEL <label> SOURCES ... [LIBS ...] [TIMEOUT seconds])
# One GoogleTest program with the shared main (tests/support/TestMain.cpp); each test case
# becomes a ctest test carrying the label.
function(bs_test_program name)
  cmake_parse_arguments(A "" "LABEL;WORKING_DIRECTORY;TIMEOUT" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS} bs_test_main)
  if(NOT A_WORKING_DIRECTORY)
    set(A_WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  set(properties LABELS ${A_LABEL})
  # Only when given: an empty value would drop out of the list and pair the next name with the
  # wrong value.
  if(A_ENVIRONMENT)
    list(APPEND properties ENVIRONMENT "${A_ENVIRONMENT}")
  endif()
  if(A_TIMEOUT)
    # A long program also starts first (ctest runs costly tests first), so that it does not run
    # on alone at the end.
    list(APPEND properties TIMEOUT ${A_TIMEOUT} COST ${A_TIMEOUT})
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${A_WORKING_DIRECTORY}
    PROPERTIES ${properties})
endfunction()

# bs_test_dir(<dir> LABEL <label> LIBS ...): every .cpp in <dir> is one test program.
function(bs_test_dir dir)
  cmake_parse_arguments(A "" "LABEL;NAME" "LIBS;ENVIRONMENT" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(srcs)
    bs_test_program(${A_NAME} LABEL ${A_LABEL} SOURCES ${srcs} LIBS ${A_LIBS} ENVIRONMENT "${A_ENVIRONMENT}")
  endif()
endfunction()
