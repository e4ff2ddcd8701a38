# Writes page_protocol.js, the page scripts' copy of the numbers of page_protocol.h and of the
# element kinds' header (element_kinds.cmake), as the library object $QuildraProtocol: one member
# per enum of the headers, holding its values by name (kPaintBox becomes paintBox). Run by CMake
# whenever a header changes; an enumerator without a value of its own stops it.
#
#   cmake -DHEADER=page_protocol.h -DKINDS_HEADER=element_kind.h -DOUTPUT=page_protocol.js -P page_protocol.cmake

file(READ ${HEADER} header)
file(READ ${KINDS_HEADER} kinds_header)
string(APPEND header "\n${kinds_header}")
string(REGEX REPLACE "//[^\n]*" "" header "${header}")
string(REGEX MATCHALL "enum class [A-Za-z]+[^{]*{[^}]*}" enums "${header}")
string(REGEX MATCHALL "enum[ \t\n]" enum_words "${header}")
list(LENGTH enums enum_count)
list(LENGTH enum_words enum_word_count)
if(NOT enum_count EQUAL enum_word_count)
  message(FATAL_ERROR "${HEADER}: each enum of the page's protocol is an enum class with a body")
endif()
set(members "")
foreach(enum IN LISTS enums)
  string(REGEX MATCH "enum class ([A-Za-z]+)" _ "${enum}")
  set(name ${CMAKE_MATCH_1})
  string(SUBSTRING ${name} 0 1 first)
  string(TOLOWER ${first} first)
  string(SUBSTRING ${name} 1 -1 rest)
  # Every enumerator gives its value: one the scripts would not get is an error, not a gap.
  string(REGEX REPLACE "^[^{]*{(.*)}$" "\\1" body "${enum}")
  string(REGEX REPLACE "[ \t\r\n]+" " " body "${body}")
  string(REPLACE "," ";" enumerators "${body}")
  set(values "")
  foreach(enumerator IN LISTS enumerators)
    string(STRIP "${enumerator}" enumerator)
    if(enumerator STREQUAL "")
      continue()
    endif()
    if(NOT enumerator MATCHES "^k([A-Z])([A-Za-z0-9]*) *= *(-?[0-9]+)$")
      message(FATAL_ERROR "${HEADER}: the enumerator \"${enumerator}\" of ${name} has no value of its own: "
        "each one of the page's protocol is given its number")
    endif()
    string(TOLOWER ${CMAKE_MATCH_1} initial)
    string(APPEND values "${initial}${CMAKE_MATCH_2}: ${CMAKE_MATCH_3}, ")
  endforeach()
  string(APPEND members "    ${first}${rest}: {${values}},\n")
endforeach()
file(WRITE ${OUTPUT}.new "// Written by CMake from page_protocol.h and element_kind.h, the one definition of these numbers.
mergeInto(LibraryManager.library, {
  $QuildraProtocol: {
${members}  },
});
")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
