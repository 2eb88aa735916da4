# Warnings for our own targets only; third-party headers are included as SYSTEM.
function(tenfold_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
endfunction()
