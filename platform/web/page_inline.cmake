# cmake -DPAGE=<page.html> [-DSIMD_CODE=<code.wasm> -DSIMD_SCRIPT=<script.js>] -P page_inline.cmake
#
# Makes the page that Emscripten linked, PAGE, one self-contained file: its script
# (<page>.js) and its WebAssembly code (<page>.wasm), written beside it, go into it in place of
# the script element that loads them, and are removed. The code is the base64 text of an inert
# element, `quildra-code`, which the page's instantiateWasm decodes and has the browser compile
# off the main thread; the script stays small, quick to compile, and runs right after.
#
# SIMD_CODE is the same program's code built with WebAssembly SIMD, whose script, SIMD_SCRIPT,
# must be the page's own (the page has one script for either code). It goes before the other as
# the base64 text of its gzip, `quildra-code-simd`: a browser with SIMD decompresses it natively
# (DecompressionStream, which every browser with SIMD has but the earliest), and the page is
# a fifth heavier instead of two thirds.

get_filename_component(folder ${PAGE} DIRECTORY)
get_filename_component(name ${PAGE} NAME_WE)
set(script ${folder}/${name}.js)
set(code ${folder}/${name}.wasm)

file(READ ${PAGE} page)
file(READ ${script} program)
execute_process(COMMAND base64 -w0 ${code} OUTPUT_VARIABLE encoded RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "Cannot read ${code}")
endif()

set(loader "<script async type=\"text/javascript\" src=\"${name}.js\"></script>")
string(FIND "${page}" "${loader}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${PAGE} has no element ${loader} to replace")
endif()
string(FIND "${program}" "</script" closing)
if(NOT closing EQUAL -1)
  message(FATAL_ERROR "${script} would end the page's script element early")
endif()

set(simd "")
if(SIMD_CODE)
  file(READ ${SIMD_SCRIPT} simd_program)
  if(NOT simd_program STREQUAL program)
    message(FATAL_ERROR "${SIMD_SCRIPT} differs from ${script}: the page has one script for both codes")
  endif()
  execute_process(COMMAND gzip -9 -n -c ${SIMD_CODE} COMMAND base64 -w0
    OUTPUT_VARIABLE simd_encoded COMMAND_ERROR_IS_FATAL ANY)
  set(simd "<script type=\"application/gzip\" id=\"quildra-code-simd\">${simd_encoded}</script>\n")
endif()

string(REPLACE "${loader}"
  "${simd}<script type=\"application/wasm\" id=\"quildra-code\">${encoded}</script>\n<script>\n${program}</script>"
  page "${page}")
file(WRITE ${PAGE} "${page}")
file(REMOVE ${script} ${code})
