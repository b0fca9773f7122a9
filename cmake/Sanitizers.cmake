# -DSTRIPVIEW_SANITIZE=ON builds everything with AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer; scripts/test-sanitized.sh builds and tests that way in build-asan/.
option(STRIPVIEW_SANITIZE "Build with AddressSanitizer, LeakSanitizer and UBSan" OFF)

if(STRIPVIEW_SANITIZE)
  set(sanitize_flags
    -fsanitize=address,undefined       # LeakSanitizer comes with AddressSanitizer
    -fno-sanitize-recover=undefined    # undefined behaviour ends the run instead of a warning
    -fno-omit-frame-pointer)           # whole stacks in every report
  add_compile_options(${sanitize_flags})
  add_link_options(${sanitize_flags})
endif()

# The program keeps every library it loaded until it ends (tests/sanitizer/KeepLibrariesLoaded.cpp),
# so that leaks are looked for in libraries still there.
function(stripview_keep_libraries_loaded target)
  if(STRIPVIEW_SANITIZE)
    target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/sanitizer/KeepLibrariesLoaded.cpp)
    # Exported, so that the libraries' calls reach it.
    target_link_options(${target} PRIVATE -Wl,--export-dynamic-symbol=dlclose)
  endif()
endfunction()
