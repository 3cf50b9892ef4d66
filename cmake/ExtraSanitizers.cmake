# Fuzzing and ThreadSanitizer trees. Both instrument the framework as well:
# its XML parser is half of what the fuzzers explore, and its parameter and
# value-tree code is what the audio and message threads share.
if(HALVENOR_FUZZ AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "HALVENOR_FUZZ needs clang (libFuzzer)")
endif()

# Coverage feedback for the fuzzers where the code they explore lives: the
# plug-in's shared code with the framework (state, presets, XML) and the fuzz
# targets. The signal processing and the other tests stay uninstrumented, so
# the sanitizer tree's long audio tests run at their usual speed; only the
# fuzz executables link the fuzzing engine.
function(halvenor_fuzz_instrument target)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
endfunction()

if(HALVENOR_TSAN)
    if(HALVENOR_SANITIZE)
        message(FATAL_ERROR "HALVENOR_TSAN and HALVENOR_SANITIZE cannot share a tree")
    endif()
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
endif()
