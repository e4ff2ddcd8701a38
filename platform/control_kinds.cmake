# The kinds of control, listed here only: a kind `k` is declared, with its peer and the function
# that makes it, in window/k.h, its shared code in window/k.cpp, and each home's peer in one file
# named after it (qt/qt_k.cpp, web/web_k.cpp), which the home's library takes from this list. The
# page numbers its elements' kinds in this order, from 1 (platform/web/element_kinds.cmake).
set(QUILDRA_CONTROL_KINDS label edit button paint_box)

# The files `prefix`<kind>.cpp of the control kinds.
function(quildra_control_files output_variable prefix)
  list(TRANSFORM QUILDRA_CONTROL_KINDS PREPEND ${prefix} OUTPUT_VARIABLE files)
  list(TRANSFORM files APPEND .cpp)
  set(${output_variable} ${files} PARENT_SCOPE)
endfunction()
