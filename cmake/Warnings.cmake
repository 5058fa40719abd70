# Compiler warnings, set on each target rather than on the whole directory tree.
# Every program of the build gets the common set; the game's own libraries and executable also
# -Wshadow and -Wconversion (a local hiding a member, a silent narrowing of a number).
set(VELDRANO_COMMON_WARNINGS -Wall -Wextra -Wpedantic)
if(EMSCRIPTEN)
  # EM_ASM's JavaScript names its arguments $0, $1... (after -Wpedantic, which would warn again).
  list(APPEND VELDRANO_COMMON_WARNINGS -Wno-dollar-in-identifier-extension)
endif()
set(VELDRANO_STRICT_WARNINGS ${VELDRANO_COMMON_WARNINGS} -Wshadow -Wconversion)
if(VELDRANO_WERROR)
  list(APPEND VELDRANO_COMMON_WARNINGS -Werror)
  list(APPEND VELDRANO_STRICT_WARNINGS -Werror)
endif()

function(veldrano_warnings target)
  target_compile_options(${target} PRIVATE ${VELDRANO_COMMON_WARNINGS})
endfunction()

function(veldrano_strict_warnings target)
  target_compile_options(${target} PRIVATE ${VELDRANO_STRICT_WARNINGS})
endfunction()
