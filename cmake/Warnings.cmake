# Warning flags for our own targets only; third-party code keeps its own settings.
set(HALVENOR_WARNING_FLAGS
    -Wall -Wextra -Wshadow -Wconversion -Wsign-conversion -Wnon-virtual-dtor
    -Woverloaded-virtual -Wreorder -Wunused -Wdouble-promotion -Wno-sign-compare)
if(HALVENOR_WERROR)
    list(APPEND HALVENOR_WARNING_FLAGS -Werror)
endif()
add_library(halvenor_warnings INTERFACE)
target_compile_options(halvenor_warnings INTERFACE ${HALVENOR_WARNING_FLAGS})

# Tests use a lighter set: assertion macros promote and convert freely.
add_library(halvenor_test_warnings INTERFACE)
target_compile_options(halvenor_test_warnings INTERFACE -Wall -Wextra -Wshadow)
if(HALVENOR_WERROR)
    target_compile_options(halvenor_test_warnings INTERFACE -Werror)
endif()
