# quildra_add_web_page(<target> TITLE <title> [NAME <name>] [ICON <png file>] [BODY <html file>]
#                      [SIMD])
#
# Links the executable <target> into one self-contained page, <name>.html (<target>.html by
# default), which works opened from the disk (file://) as well as from any static host: the
# program's script, its WebAssembly code and the fonts Liberation Sans and Liberation Sans
# Narrow (regular) are all inside, the fonts with their licence. The page opens without
# freezing: the code is compiled off the main thread (page_shell.html.in, page_inline.cmake). The program starts once both
# fonts are loaded, so that everything it measures is measured in them; its argv[0] is the
# page's file name. ICON is the page's icon, a PNG file that exists when CMake configures (none
# by default); BODY holds the page's own markup, placed before the program's script. Like every
# program of the browser build, the page's memory grows on demand up to 4 GiB
# (cmake/EmscriptenToolchain.cmake).
#
# With SIMD, the page carries the program's code twice: as this build compiles it, and as a build
# of its own with WebAssembly SIMD compiles it (QUILDRA_WASM_SIMD, in <build>/simd, the program
# only, through the same compiler cache), gzipped; the page's script instantiates the second where
# the browser has SIMD, the first elsewhere. Such a page is written at the top of the build
# folder, in both builds; in the build with SIMD the function only links the program, whose
# script and code the other build's page takes.

set(QUILDRA_FONT_DIR /usr/share/fonts/truetype/liberation CACHE PATH
  "Where Debian's fonts-liberation puts Liberation Sans and Liberation Sans Narrow")
set(QUILDRA_FONT_LICENCE /usr/share/doc/fonts-liberation/copyright CACHE FILEPATH
  "The licence of the Liberation fonts")

# The contents of `file` as base64, in `variable`.
function(quildra_base64 variable file)
  execute_process(COMMAND base64 -w0 ${file} OUTPUT_VARIABLE data RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "Cannot read ${file}")
  endif()
  set(${variable} "${data}" PARENT_SCOPE)
endfunction()

function(quildra_add_web_page target)
  cmake_parse_arguments(PARSE_ARGV 1 page "SIMD" "TITLE;NAME;ICON;BODY" "")
  if(NOT page_NAME)
    set(page_NAME ${target})
  endif()
  set(PAGE_FILE "${page_NAME}.html")

  string(REPLACE "&" "&amp;" PAGE_TITLE "${page_TITLE}")
  string(REPLACE "<" "&lt;" PAGE_TITLE "${PAGE_TITLE}")
  set(PAGE_ICON "data:,")
  if(page_ICON)
    quildra_base64(icon ${page_ICON})
    set(PAGE_ICON "data:image/png;base64,${icon}")
  endif()
  set(PAGE_BODY "")
  if(page_BODY)
    file(READ ${page_BODY} PAGE_BODY)
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${page_ICON} ${page_BODY})
  quildra_base64(LIBERATION_SANS ${QUILDRA_FONT_DIR}/LiberationSans-Regular.ttf)
  quildra_base64(LIBERATION_SANS_NARROW ${QUILDRA_FONT_DIR}/LiberationSansNarrow-Regular.ttf)
  file(READ ${QUILDRA_FONT_LICENCE} FONT_LICENCE)
  if(FONT_LICENCE MATCHES "-->")
    message(FATAL_ERROR "${QUILDRA_FONT_LICENCE} would end the HTML comment that holds it")
  endif()

  set(shell ${CMAKE_CURRENT_BINARY_DIR}/${target}_shell.html)
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/page_shell.html.in ${shell} @ONLY)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ${page_NAME} SUFFIX ".html"
    LINK_DEPENDS "${shell};${CMAKE_CURRENT_FUNCTION_LIST_DIR}/page_inline.cmake")
  # Emscripten writes the page, its script and its WebAssembly code beside it; page_inline.cmake
  # then puts both into the page (Debian's Emscripten has no HTML minifier).
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web
    -sMINIFY_HTML=0
    "SHELL:--shell-file ${shell}")
  set(simd_arguments "")
  if(page_SIMD)
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
    if(QUILDRA_WASM_SIMD)
      return()
    endif()
    set(simd_build ${CMAKE_BINARY_DIR}/simd)
    quildra_add_simd_build(${target}_simd ${simd_build})
    add_dependencies(${target} ${target}_simd)
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${simd_build}/${page_NAME}.wasm)
    set(simd_arguments -DSIMD_SCRIPT=${simd_build}/${page_NAME}.js -DSIMD_CODE=${simd_build}/${page_NAME}.wasm)
  endif()
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DPAGE=$<TARGET_FILE:${target}> ${simd_arguments}
            -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/page_inline.cmake
    VERBATIM)
endfunction()

# quildra_add_simd_build(<name> <folder>): the target <name> configures this source tree in
# <folder> with WebAssembly SIMD, the program only (no tests), and builds it there at every build
# (a no-op when nothing changed), through the build's own make (sharing its jobs) and compiler
# cache.
function(quildra_add_simd_build name folder)
  include(ExternalProject)
  set(arguments
    -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE}
    -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
    -DQUILDRA_WINDOW_LAYER=web
    -DQUILDRA_BUILD_TESTS=OFF
    -DQUILDRA_WASM_SIMD=ON)
  if(CMAKE_CXX_COMPILER_LAUNCHER)
    list(APPEND arguments -DCMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER})
  endif()
  ExternalProject_Add(${name}
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${folder}
    PREFIX ${CMAKE_CURRENT_BINARY_DIR}/${name}
    CMAKE_ARGS ${arguments}
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON)
endfunction()
