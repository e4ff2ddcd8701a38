# Reads the page's boundary (page_boundary.table) and writes what comes from it: the program's
# declarations of the scripts' functions, a C++ header, and the manifest check_page_boundary.js
# checks the scripts against. A line the table cannot mean stops CMake.
#
# In CMake: quildra_write_page_boundary(<table> <header> <manifest> <suspending variable>) also
# gives the functions that suspend the program, for Asyncify. As a script:
#
#   cmake -DTABLE=page_boundary.table -DHEADER=page_boundary.h -DMANIFEST=page_boundary.json
#     -P page_boundary.cmake

# Writes `text` to `file` only when it changes, so that what depends on it is not built again.
function(quildra_write_if_changed file text)
  file(WRITE ${file}.new "${text}")
  file(COPY_FILE ${file}.new ${file} ONLY_IF_DIFFERENT)
  file(REMOVE ${file}.new)
endfunction()

function(quildra_write_page_boundary table header manifest suspending_variable)
  file(STRINGS ${table} lines)
  get_filename_component(table_name ${table} NAME)
  set(library "")
  set(declarations "")
  set(functions "")
  set(suspending "")
  set(names "")
  set(line_number 0)
  foreach(line IN LISTS lines)
    math(EXPR line_number "${line_number} + 1")
    string(STRIP "${line}" line)
    if(line STREQUAL "" OR line MATCHES "^#")
      continue()
    endif()
    set(where "${table_name}:${line_number}")
    if(line MATCHES "^\\[([A-Za-z0-9_.]+\\.js)\\]$")
      set(library ${CMAKE_MATCH_1})
      string(APPEND declarations "\n// ${library}\n")
      continue()
    endif()
    if(NOT line MATCHES "^(suspends +)?([A-Za-z_][A-Za-z0-9_:]*) +([a-z_][a-z0-9_]*)\\(([^()]*)\\)$")
      message(FATAL_ERROR "${where}: not a function of the page: ${line}")
    endif()
    if(library STREQUAL "")
      message(FATAL_ERROR "${where}: ${CMAKE_MATCH_3} comes before the line [script.js] of its script")
    endif()
    set(suspends ${CMAKE_MATCH_1})
    set(result ${CMAKE_MATCH_2})
    set(name ${CMAKE_MATCH_3})
    set(parameters "${CMAKE_MATCH_4}")
    list(FIND names ${name} found)
    if(found GREATER_EQUAL 0)
      message(FATAL_ERROR "${where}: ${name} is in the table twice")
    endif()
    list(APPEND names ${name})
    # Each parameter: a type, then a name.
    set(parameter_names "")
    if(NOT parameters STREQUAL "")
      string(REPLACE "," ";" parameter_list "${parameters}")
      foreach(parameter IN LISTS parameter_list)
        string(STRIP "${parameter}" parameter)
        if(NOT parameter MATCHES "^[A-Za-z_][A-Za-z0-9_: *]*[ *]([A-Za-z_][A-Za-z0-9_]*)$")
          message(FATAL_ERROR "${where}: the parameter \"${parameter}\" of ${name} has no type or no name")
        endif()
        list(APPEND parameter_names "\"${CMAKE_MATCH_1}\"")
      endforeach()
    endif()
    list(JOIN parameter_names ", " parameter_names)
    if(suspends)
      list(APPEND suspending ${name})
      set(suspends true)
    else()
      set(suspends false)
    endif()
    string(APPEND declarations "${result} ${name}(${parameters});\n")
    list(APPEND functions
      "    {\"name\": \"${name}\", \"library\": \"${library}\", \"parameters\": [${parameter_names}], \"suspends\": ${suspends}}")
  endforeach()
  if(NOT functions)
    message(FATAL_ERROR "${table_name} names no function")
  endif()

  quildra_write_if_changed(${header} "// Written by CMake from ${table_name}, the one list of these functions.
#pragma once

#include <cstdint>

extern \"C\" {${declarations}}
")
  string(REPLACE ";" ",\n" functions "${functions}")
  quildra_write_if_changed(${manifest} "{\"table\": \"${table_name}\", \"functions\": [\n${functions}\n]}\n")
  set(${suspending_variable} ${suspending} PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  quildra_write_page_boundary(${TABLE} ${HEADER} ${MANIFEST} suspending)
endif()
