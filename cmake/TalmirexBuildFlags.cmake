# Sanitizers and link-time optimisation for every target of the project.

include(TalmirexTargetDefaults)

if(TALMIREX_SANITIZE AND TALMIREX_SANITIZE_THREAD)
  message(FATAL_ERROR "ThreadSanitizer does not go with AddressSanitizer: one of TALMIREX_SANITIZE and TALMIREX_SANITIZE_THREAD")
endif()

if(TALMIREX_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
  # The code that must know (the terminal's restore at a sanitizer's report).
  add_compile_definitions(TALMIREX_WITH_SANITIZERS)
elseif(TALMIREX_SANITIZE_THREAD)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
  add_compile_definitions(TALMIREX_WITH_SANITIZERS)
else()
  # The text procedures reach the screen's PutPixel across libraries: link-time
  # optimisation lets the per-pixel step inline there.
  include(CheckIPOSupported)
  check_ipo_supported(RESULT talmirex_ipo_supported OUTPUT talmirex_ipo_output LANGUAGES CXX)
  if(talmirex_ipo_supported)
    set(CMAKE_INTERPROCEDURAL_OPTIMIZATION_RELEASE ON)
    set(CMAKE_INTERPROCEDURAL_OPTIMIZATION_RELWITHDEBINFO ON)
  endif()
endif()
