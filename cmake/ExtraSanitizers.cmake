# Fuzzing and ThreadSanitizer trees. Both instrument the framework as well:
# its XML parser is half of what the fuzzers explore, and its parameter and
# value-tree code is what the audio and message threads share.
if(HALVENOR_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "HALVENOR_FUZZ needs clang (libFuzzer)")
    endif()
    # Coverage feedback in every object; only the fuzz executables link the
    # fuzzing engine, the other tests run as usual.
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(HALVENOR_TSAN)
    if(HALVENOR_SANITIZE)
        message(FATAL_ERROR "HALVENOR_TSAN and HALVENOR_SANITIZE cannot share a tree")
    endif()
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
endif()
