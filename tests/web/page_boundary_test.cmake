# The checks of the page's boundary catch what they are there for: each case changes one thing of
# the real table, protocol header, script or list of the kinds of control, in a copy, and expects
# the build's steps (element_kinds.cmake, page_protocol.cmake, page_boundary.cmake,
# check_page_boundary.js) to fail with a message naming it; the real files pass.
#
#   cmake -DSOURCE=<source tree> -DNODE=<node> -DWORK=<scratch folder> -P page_boundary_test.cmake

set(web ${SOURCE}/platform/web)
include(${SOURCE}/platform/control_kinds.cmake)
include(${web}/element_kinds.cmake)
file(GLOB scripts RELATIVE ${web} ${web}/page_*.js)
set(failures 0)

# A copy of the page's file `name` in `folder`, `from` replaced by `to`; `from` must be there.
function(copy_changed folder name from to)
  file(READ ${web}/${name} text)
  string(FIND "${text}" "${from}" at)
  if(at LESS 0)
    message(FATAL_ERROR "${name} no longer holds \"${from}\": the case must be written again")
  endif()
  string(REPLACE "${from}" "${to}" text "${text}")
  file(WRITE ${folder}/${name} "${text}")
endfunction()

# Runs the steps of the build on the real files, with those of `folder` in their place; sets
# `result` to 0 when every step passes, and `output` to what they said.
function(run_steps folder result_variable output_variable)
  foreach(name page_boundary.table page_protocol.h ${scripts})
    if(NOT EXISTS ${folder}/${name})
      file(COPY ${web}/${name} DESTINATION ${folder})
    endif()
  endforeach()
  if(NOT EXISTS ${folder}/element_kind.h)
    quildra_write_element_kinds(${folder}/element_kind.h "${QUILDRA_CONTROL_KINDS}")
  endif()
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DHEADER=${folder}/page_protocol.h -DKINDS_HEADER=${folder}/element_kind.h
      -DOUTPUT=${folder}/page_protocol.js -P ${web}/page_protocol.cmake
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(result EQUAL 0)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -DTABLE=${folder}/page_boundary.table -DHEADER=${folder}/page_boundary.h
        -DMANIFEST=${folder}/page_boundary.json -P ${web}/page_boundary.cmake
      RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  endif()
  if(result EQUAL 0)
    list(TRANSFORM scripts PREPEND ${folder}/ OUTPUT_VARIABLE copies)
    execute_process(
      COMMAND ${NODE} ${web}/check_page_boundary.js ${folder}/page_boundary.json ${folder}/page_protocol.js ${copies}
      RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  endif()
  set(${result_variable} ${result} PARENT_SCOPE)
  set(${output_variable} "${output}" PARENT_SCOPE)
endfunction()

function(fail case why)
  message(SEND_ERROR "${case}: ${why}")
  math(EXPR count "${failures} + 1")
  set(failures ${count} PARENT_SCOPE)
endfunction()

# An empty folder for the case `case`.
function(case_folder case folder_variable)
  set(folder ${WORK}/${case})
  file(REMOVE_RECURSE ${folder})
  file(MAKE_DIRECTORY ${folder})
  set(${folder_variable} ${folder} PARENT_SCOPE)
endfunction()

# The case `case`: the file `name` with `from` replaced by `to` must fail, with a message matching
# `expected`.
function(expect_failure case name from to expected)
  case_folder(${case} folder)
  copy_changed(${folder} ${name} "${from}" "${to}")
  judge(${case} ${folder} "${expected}")
  set(failures ${failures} PARENT_SCOPE)
endfunction()

# The case `case`: the element kinds written from the kinds of control `kinds` must fail, with a
# message matching `expected`.
function(expect_kinds_failure case kinds expected)
  case_folder(${case} folder)
  quildra_write_element_kinds(${folder}/element_kind.h "${kinds}")
  judge(${case} ${folder} "${expected}")
  set(failures ${failures} PARENT_SCOPE)
endfunction()

# The steps run on the files of `folder` must fail, with a message matching `expected`.
function(judge case folder expected)
  run_steps(${folder} result output)
  # CMake wraps its messages.
  string(REGEX REPLACE "[ \n]+" " " output "${output}")
  if(result EQUAL 0)
    fail(${case} "passed")
  elseif(NOT output MATCHES "${expected}")
    fail(${case} "failed with another message: ${output}")
  else()
    message(STATUS "${case}: fails as it should")
  endif()
  set(failures ${failures} PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK}/as_it_is)
file(MAKE_DIRECTORY ${WORK}/as_it_is)
run_steps(${WORK}/as_it_is result output)
if(NOT result EQUAL 0)
  fail(as_it_is "the real files fail: ${output}")
else()
  file(READ ${WORK}/as_it_is/page_protocol.js protocol)
  file(READ ${WORK}/as_it_is/page_boundary.h declarations)
  if(NOT protocol MATCHES "elementKind: {label: 1, edit: 2, button: 3, paintBox: 4, }")
    fail(as_it_is "page_protocol.js lacks the element kinds: ${protocol}")
  endif()
  if(NOT declarations MATCHES "\nvoid quildra_window_place_hint\\(int control, int x, int y\\);\n")
    fail(as_it_is "page_boundary.h lacks a declaration: ${declarations}")
  endif()
endif()

expect_failure(enumerator_without_value page_protocol.h "kClose = 7," "kClose,"
  "the enumerator \"kClose\" of EventKind has no value of its own")
expect_failure(plain_enum page_protocol.h "enum class EventKind" "enum EventKind"
  "each enum of the page's protocol is an enum class")
expect_kinds_failure(kind_without_element "${QUILDRA_CONTROL_KINDS};check_box"
  "element kind checkBox: no element in QuildraWindow.elementKinds")
set(kinds_but_paint_box ${QUILDRA_CONTROL_KINDS})
list(REMOVE_ITEM kinds_but_paint_box paint_box)
expect_kinds_failure(element_without_kind "${kinds_but_paint_box}"
  "element kind paintBox: not a kind of control")
expect_failure(parameter_added page_boundary.table "quildra_window_set_caption(int form, const char* text)"
  "quildra_window_set_caption(int form, const char* text, int size)"
  "quildra_window_set_caption: page_boundary.table gives \\(form, text, size\\), page_window.js \\(form, text\\)")
expect_failure(parameters_swapped page_window.js "quildra_window_place_hint: function(control, x, y)"
  "quildra_window_place_hint: function(control, y, x)"
  "quildra_window_place_hint: page_boundary.table gives \\(control, x, y\\), page_window.js \\(control, y, x\\)")
expect_failure(function_not_listed page_boundary.table "void quildra_window_focus(int control, int selectAll)\n" ""
  "quildra_window_focus: defined by page_window.js, not in page_boundary.table")
expect_failure(function_not_defined page_boundary.table "void quildra_window_program_ended()"
  "void quildra_window_program_ended()\nvoid quildra_window_beep()"
  "quildra_window_beep: in page_boundary.table, not defined by page_window.js")
expect_failure(function_in_another_script page_boundary.table "int quildra_page_box_open(int box)\n\n[page_window.js]\n"
  "\n[page_window.js]\nint quildra_page_box_open(int box)\n"
  "quildra_page_box_open: defined by page_events.js, in page_boundary.table under page_window.js")
expect_failure(suspension_not_listed page_boundary.table "suspends void quildra_page_sleep" "void quildra_page_sleep"
  "quildra_page_sleep: suspends in page_events.js, not so in page_boundary.table")
expect_failure(suspension_not_made page_boundary.table "void quildra_window_program_ended()"
  "suspends void quildra_window_program_ended()"
  "quildra_window_program_ended: page_boundary.table says it suspends, page_window.js does not")
expect_failure(map_in_a_library_object page_window.js "kinds: [null]," "kinds: new Map(),"
  "page_window.js: QuildraWindow.kinds: a Map, which Emscripten writes out as a plain object")
expect_failure(parameter_without_name page_boundary.table "int quildra_page_box_open(int box)"
  "int quildra_page_box_open(int)" "the parameter \"int\" of quildra_page_box_open has no type or no name")
expect_failure(line_not_a_function page_boundary.table "void quildra_page_close()" "void quildra_page_close"
  "page_boundary.table:[0-9]+: not a function of the page: void quildra_page_close")

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} case(s) of the page's boundary went wrong")
endif()
