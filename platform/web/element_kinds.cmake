# Writes `header`, the C++ enum ElementKind of the page's protocol: one enumerator per kind of
# control of `kinds` (paint_box gives kPaintBox), numbered from 1 in their order. page_protocol.cmake
# writes it for the scripts with the rest of the protocol, and check_page_boundary.js checks that
# each kind has its element in the page's script and no other; so a kind of control is named once,
# in QUILDRA_CONTROL_KINDS (platform/control_kinds.cmake).
function(quildra_write_element_kinds header kinds)
  set(enumerators "")
  set(number 0)
  foreach(kind IN LISTS kinds)
    math(EXPR number "${number} + 1")
    string(REPLACE "_" ";" words "${kind}")
    set(name "")
    foreach(word IN LISTS words)
      string(SUBSTRING ${word} 0 1 initial)
      string(TOUPPER ${initial} initial)
      string(SUBSTRING ${word} 1 -1 rest)
      string(APPEND name "${initial}${rest}")
    endforeach()
    string(APPEND enumerators "  k${name} = ${number},\n")
  endforeach()
  file(WRITE ${header}.new "#pragma once

// Written by CMake from the kinds of control (QUILDRA_CONTROL_KINDS, platform/control_kinds.cmake).

#include <cstdint>

namespace platform::web {

// The kinds of elements that show controls.
enum class ElementKind : std::int32_t {
${enumerators}};

}  // namespace platform::web
")
  file(COPY_FILE ${header}.new ${header} ONLY_IF_DIFFERENT)
  file(REMOVE ${header}.new)
endfunction()
