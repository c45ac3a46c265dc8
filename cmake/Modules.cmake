include(GoogleTest)

# game_discover_tests(<name> <target>): one CTest entry per test case, "<name>.<Suite>.<Case>", so that
# CTest runs the cases in parallel (each in its own process) and `ctest -R <name>` still picks a module.
# The cases are listed right after the test program links, in parallel with the rest of the build.
# The cases of a module in GAME_THREADED_MODULES carry the label "threaded". `PROCESSORS <n>` reserves
# n of CTest's job slots for each case (a case that runs the whole game with its render workers).
function(game_discover_tests name target)
  cmake_parse_arguments(DISCOVER "" "PROCESSORS" "" ${ARGN})
  set(properties)
  if(name IN_LIST GAME_THREADED_MODULES)
    list(APPEND properties LABELS threaded)
  endif()
  if(DISCOVER_PROCESSORS)
    list(APPEND properties PROCESSORS ${DISCOVER_PROCESSORS})
  endif()
  if(properties)
    set(properties PROPERTIES ${properties})
  endif()
  gtest_discover_tests(${target} TEST_PREFIX "${name}." DISCOVERY_TIMEOUT 120
                       ${properties})
endfunction()

# game_module(<name> <dir> [DEPS <targets>...] [TEST_DEPS <targets>...])
# Builds <dir>/*.cpp into a static library and tests/<dir>/*.cpp into <name>_tests.
# A folder that has no sources yet gives an interface library, so modules can be
# declared before they are written.
function(game_module name dir)
  cmake_parse_arguments(MOD "" "" "DEPS;TEST_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${MOD_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${MOD_DEPS})
  endif()

  if(GAME_TESTS)
    file(GLOB test_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp)
    if(test_sources)
      add_executable(${name}_tests ${test_sources})
      target_link_libraries(${name}_tests PRIVATE ${name} ${MOD_TEST_DEPS} GTest::gtest GTest::gmock game_test_main)
      if(TARGET engine_testing AND NOT name STREQUAL engine_testing)
        target_link_libraries(${name}_tests PRIVATE engine_testing)
      endif()
      target_compile_definitions(${name}_tests PRIVATE
        GAME_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
        GAME_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures")
      game_discover_tests(${name} ${name}_tests)
    endif()
  endif()
endfunction()
