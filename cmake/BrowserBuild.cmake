# The browser build (WebAssembly + WebGL 2 through Emscripten), configured by scripts/web.sh.
# VELDRANO_WEB_PREFIX is the library cache's prefix (include/, lib/) that scripts/web/libs.sh made.
set(VELDRANO_WEB_PREFIX "" CACHE PATH "Prefix of the WebAssembly libraries")
if(NOT EXISTS "${VELDRANO_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "VELDRANO_WEB_PREFIX does not hold the WebAssembly libraries; build with scripts/web.sh")
endif()
set(VELDRANO_TESTS OFF CACHE BOOL "" FORCE)
set(VELDRANO_BENCH OFF CACHE BOOL "" FORCE)
set(VELDRANO_OTHER_PLATFORM desktop)

# What LLVM 13's libc++ lacks, under the standard names; searched before the standard library.
include_directories(BEFORE SYSTEM "${CMAKE_CURRENT_SOURCE_DIR}/platform/compat/browser")
# Clang 14 warns that its experimental coroutine names go away in LLVM 15; this library has no others.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# Exceptions (the command line parser throws); tail calls, which the timed sequences' coroutines
# use to hand over to one another (every browser since 2024 runs them; the page checks).
add_compile_options(-fexceptions -mtail-call)
add_link_options(-fexceptions -mtail-call)

set(p "${VELDRANO_WEB_PREFIX}")
add_library(veldrano_browser_libraries INTERFACE)
target_include_directories(veldrano_browser_libraries SYSTEM INTERFACE "${p}/include" "${p}/include/SDL2")
target_compile_definitions(veldrano_browser_libraries INTERFACE FMT_HEADER_ONLY)
# Static libraries by path: a -l name such as SDL2_mixer would be read by emcc as one of its
# downloadable ports.
target_link_libraries(veldrano_browser_libraries INTERFACE
  "${p}/lib/libSDL2_image.a" "${p}/lib/libSDL2_mixer.a" "${p}/lib/libSDL2_ttf.a" "${p}/lib/libfreetype.a"
  "${p}/lib/libSDL2.a" "${p}/lib/libsqlite3.a" "${p}/lib/libpugixml.a")
set(VELDRANO_LIBRARIES veldrano_browser_libraries)

# Fonts the game opens by their Debian paths; the page's file system has them at the same paths.
set(VELDRANO_WEB_FONTS
  /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
  /usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf
  CACHE STRING "Font files packed into the page's data file")
set(VELDRANO_WEB_FONT_DIR "" CACHE PATH "Folder of smaller copies of the fonts (same file names), when made")

# Makes TARGET the page's program: veldrano.js, .wasm and .data next to index.html.
function(veldrano_browser_page target)
  set(out "${CMAKE_BINARY_DIR}/page")
  set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${out}")
  # CMake with Ninja would mangle the $ of these names; a response file keeps them.
  # Written only when it changes, so a configure alone does not relink.
  file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/browser-link.rsp"
    CONTENT "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=['$autoResumeAudioContext','$dynCall']\n" @ONLY)
  set(preload "")
  foreach(font ${VELDRANO_WEB_FONTS})
    get_filename_component(name "${font}" NAME)
    set(from "${font}")
    if(VELDRANO_WEB_FONT_DIR AND EXISTS "${VELDRANO_WEB_FONT_DIR}/${name}")
      set(from "${VELDRANO_WEB_FONT_DIR}/${name}")
    endif()
    # SHELL: keeps each pair whole (CMake drops repeated options otherwise).
    list(APPEND preload "SHELL:--preload-file ${from}@${font}")
  endforeach()
  target_link_options(${target} PRIVATE
    "@${CMAKE_BINARY_DIR}/browser-link.rsp"
    -sUSE_SDL=0 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=64MB -sFORCE_FILESYSTEM=1 -lidbfs.js
    -sEXPORTED_RUNTIME_METHODS=['callMain'] -sINVOKE_RUN=0 -sENVIRONMENT=web
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets" ${preload}
    # The sample server folder is served beside the page, not packed (scripts/web.sh); the sounds
    # come compressed after the first frame (page.js).
    "SHELL:--exclude-file *sample-server*" "SHELL:--exclude-file *sounds*"
    "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/library.js")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    "${CMAKE_BINARY_DIR}/browser-link.rsp" "${CMAKE_SOURCE_DIR}/web/library.js")
endfunction()
