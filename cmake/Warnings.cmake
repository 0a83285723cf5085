# Our own code builds with these; third-party headers are included as SYSTEM so they stay quiet.
function(shuttleduel_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()
