# One library per code folder: every .cpp/.h of the folder goes in, so adding a
# file needs no CMake edit. Dependencies are named explicitly and point down only.
# SCREENS marks a library whose screens register themselves with the main
# window from objects no code refers to: the program links it whole.
function(add_folder_library target)
  cmake_parse_arguments(ARG "SCREENS" "" "DEPS" ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT _sources)
    return()
  endif()
  add_library(${target} STATIC ${_sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  set(_deps)
  foreach(dep IN LISTS ARG_DEPS)
    # A sibling folder with no code yet is left out rather than breaking the build.
    if(TARGET ${dep} OR dep MATCHES "::" OR dep MATCHES "/")
      list(APPEND _deps ${dep})
    endif()
  endforeach()
  target_link_libraries(${target} PUBLIC ${_deps})
  target_compile_definitions(${target} PUBLIC PRAVOLT_VERSION="${PRAVOLT_VERSION}")
  if(ARG_SCREENS)
    set_property(GLOBAL APPEND PROPERTY PRAVOLT_SCREEN_LIBRARIES ${target})
  endif()
endfunction()

# One test executable per test folder, registered with CTest test by test.
# Widgets run offscreen; databases go to fresh temporary folders.
function(add_folder_tests target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT _sources)
    return()
  endif()
  foreach(dep IN LISTS ARG_DEPS)
    if(NOT TARGET ${dep})
      message(STATUS "${target}: skipped, ${dep} not built yet")
      return()
    endif()
  endforeach()
  add_executable(${target} ${_sources})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} test_support GTest::gtest GTest::gmock Qt6::Test)
  target_compile_definitions(${target} PRIVATE
    PRAVOLT_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    PRAVOLT_SHARED_DIR="${PROJECT_SOURCE_DIR}/../shared")
  # One CTest entry per binary: the cases share one process, so the embedded
  # engine and the QApplication start once per folder rather than once per case.
  add_test(NAME ${target} COMMAND ${target} --gtest_brief=1)
  set_tests_properties(${target} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    TIMEOUT 900)
endfunction()
