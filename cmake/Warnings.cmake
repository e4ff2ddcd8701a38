# The warnings every target of ours is built with: link `quildra::warnings` privately.
add_library(quildra_warnings INTERFACE)
add_library(quildra::warnings ALIAS quildra_warnings)
target_compile_options(quildra_warnings INTERFACE
  $<$<CXX_COMPILER_ID:GNU,Clang,AppleClang>:-Wall -Wextra>
  $<$<CXX_COMPILER_ID:MSVC>:/W4>)
