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
