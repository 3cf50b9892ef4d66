# Programs built beside the plug-in (tests, benchmarks, tools, the offline
# renderer, the fuzz targets) link its shared code and compile against it with
# the same settings: its include folders, as system headers so that the
# framework's warnings stay out of ours, and its compile definitions.
#   halvenor_use_shared_code(<target> [PUBLIC])
# PUBLIC hands all of it on to whatever links <target> (a library such as the
# renderer's); the default keeps it to <target> itself.
function(halvenor_use_shared_code target)
    set(scope PRIVATE)
    if(ARGC GREATER 1)
        set(scope ${ARGV1})
    endif()
    target_include_directories(${target} SYSTEM ${scope} $<TARGET_PROPERTY:Halvenor,INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target} ${scope} $<TARGET_PROPERTY:Halvenor,COMPILE_DEFINITIONS>)
    target_link_libraries(${target} ${scope} Halvenor)
endfunction()
