if(TENFOLD_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  # A sanitized program carries tens of megabytes of data that a position-independent one relocates at
  # every start; the suite starts its programs some seven hundred times, and a fixed-address program
  # starts in half the time (0.07 s against 0.12 s).
  add_link_options(-no-pie)
endif()
