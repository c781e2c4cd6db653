# dobon_module(<name> [DEPS <targets>...] [TEST_DEPS <targets>...])
#
# Builds the folder's sources (every *.cpp that is not *_test.cpp) into the static library
# dobon_<name>, and its *_test.cpp files into the GoogleTest binary <name>_tests registered
# with CTest. Globbing keeps a folder's CMakeLists free of file lists, so adding a file
# touches no shared build file. A subfolder with a CMakeLists.txt of its own builds itself and
# is left out.
function(dobon_module name)
  cmake_parse_arguments(ARG "" "" "DEPS;TEST_DEPS" ${ARGN})
  file(GLOB_RECURSE all_sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(lib_sources "")
  set(test_sources "")
  foreach(src IN LISTS all_sources)
    file(RELATIVE_PATH rel ${CMAKE_CURRENT_SOURCE_DIR} ${src})
    if(rel MATCHES "^([^/]+)/")
      if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${CMAKE_MATCH_1}/CMakeLists.txt)
        continue()
      endif()
    endif()
    if(src MATCHES "_test\\.cpp$")
      list(APPEND test_sources ${src})
    else()
      list(APPEND lib_sources ${src})
    endif()
  endforeach()

  set(lib dobon_${name})
  if(lib_sources)
    add_library(${lib} STATIC ${lib_sources})
    target_include_directories(${lib} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR})
    target_compile_options(${lib} PRIVATE -Wall -Wextra -Wpedantic)
    target_link_libraries(${lib} PUBLIC ${ARG_DEPS})
  else()
    # A folder with headers only (or nothing yet) still offers its target to dependants.
    add_library(${lib} INTERFACE)
    target_include_directories(${lib} INTERFACE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR})
    target_link_libraries(${lib} INTERFACE ${ARG_DEPS})
  endif()

  if(DOBON_TESTS AND test_sources)
    set(tests ${name}_tests)
    add_executable(${tests} ${test_sources})
    target_compile_options(${tests} PRIVATE -Wall -Wextra)
    target_link_libraries(${tests} PRIVATE ${lib} ${ARG_TEST_DEPS} GTest::gmock GTest::gtest_main)
    gtest_discover_tests(${tests} DISCOVERY_TIMEOUT 60
                         PROPERTIES ENVIRONMENT "DOBON_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  endif()
endfunction()
