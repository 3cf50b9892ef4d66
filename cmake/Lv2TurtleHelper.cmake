# The framework writes an LV2 bundle's Turtle files after linking, by running a
# helper (a target named juce_lv2_helper, which it builds unless one exists)
# that loads the new module and creates the processor and its editor from it.
#
# Creating the processor writes the factory presets into the user's
# configuration folder, and the editor must not depend on whichever display
# the build happens to have. So the helper, Debian's prebuilt one, runs through
# a small script that gives it a throwaway configuration folder and no display.
# The script then corrects two things in the framework's description: the
# values of the items of choices (given normalised, where hosts expect plain
# values) and the plug-in's class (reverb, not just lv2:Plugin). Needs
# HALVENOR_LV2_URI.
if(TARGET juce_lv2_helper)
    return()
endif()

if(TARGET juce::juce_lv2_helper)
    get_target_property(HALVENOR_LV2_HELPER juce::juce_lv2_helper LOCATION)
else()
    message(FATAL_ERROR "The framework's LV2 helper (juce::juce_lv2_helper) was not found")
endif()

set(HALVENOR_LV2_HELPER_SCRIPT "${CMAKE_BINARY_DIR}/lv2-turtle-helper.sh")
configure_file("${CMAKE_CURRENT_LIST_DIR}/lv2-turtle-helper.sh.in" "${HALVENOR_LV2_HELPER_SCRIPT}"
    @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

add_executable(juce_lv2_helper IMPORTED GLOBAL)
set_target_properties(juce_lv2_helper PROPERTIES IMPORTED_LOCATION "${HALVENOR_LV2_HELPER_SCRIPT}")
