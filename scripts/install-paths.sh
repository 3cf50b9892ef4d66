# Where scripts/install.sh puts Halvenor for the current user, and where
# scripts/uninstall.sh removes it from. Sourced by both.
HALVENOR_VST3_PATH="$HOME/.vst3/Halvenor.vst3"
HALVENOR_LV2_PATH="$HOME/.lv2/Halvenor.lv2"
HALVENOR_PROGRAM_PATH="$HOME/.local/bin/halvenor"
# The offline renderer (command line).
HALVENOR_RENDER_PATH="$HOME/.local/bin/halvenor-render"
# The stand-alone program's audio device settings (written by the framework).
HALVENOR_PROGRAM_SETTINGS="$HOME/.config/Halvenor.settings"
