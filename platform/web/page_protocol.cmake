# Writes page_protocol.js, the page scripts' copy of the numbers of page_protocol.h, as the
# library object $QuildraProtocol: one member per enum of the header, holding its values by
# name (kPaintBox becomes paintBox). Run by CMake whenever the header changes.
#
#   cmake -DHEADER=page_protocol.h -DOUTPUT=page_protocol.js -P page_protocol.cmake

file(READ ${HEADER} header)
string(REGEX REPLACE "//[^\n]*" "" header "${header}")
string(REGEX MATCHALL "enum class [A-Za-z]+[^{]*{[^}]*}" enums "${header}")
set(members "")
foreach(enum IN LISTS enums)
  string(REGEX MATCH "enum class ([A-Za-z]+)" _ "${enum}")
  set(name ${CMAKE_MATCH_1})
  string(SUBSTRING ${name} 0 1 first)
  string(TOLOWER ${first} first)
  string(SUBSTRING ${name} 1 -1 rest)
  set(values "")
  string(REGEX MATCHALL "k[A-Za-z]+ *= *[0-9]+" pairs "${enum}")
  foreach(pair IN LISTS pairs)
    string(REGEX MATCH "k([A-Za-z])([A-Za-z]*) *= *([0-9]+)" _ "${pair}")
    string(TOLOWER ${CMAKE_MATCH_1} initial)
    string(APPEND values "${initial}${CMAKE_MATCH_2}: ${CMAKE_MATCH_3}, ")
  endforeach()
  string(APPEND members "    ${first}${rest}: {${values}},\n")
endforeach()
file(WRITE ${OUTPUT}.new "// Written by CMake from page_protocol.h, the one definition of these numbers.
mergeInto(LibraryManager.library, {
  $QuildraProtocol: {
${members}  },
});
")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
