# The system packages Halvenor needs on Debian 12, in one place, and a helper
# that installs whichever of them are missing. Sourced by the other scripts.

# Building and installing the plug-in.
BUILD_PACKAGES=(
    g++ cmake ninja-build pkg-config ccache
    dpkg-dev file
    juce-modules-source
    libasound2-dev libjack-jackd2-dev libcurl4-gnutls-dev
    libfreetype-dev libfontconfig1-dev
    libx11-dev libxcomposite-dev libxcursor-dev libxext-dev libxinerama-dev libxrandr-dev libxrender-dev
    libflac-dev libvorbis-dev libogg-dev libpng-dev libjpeg-dev zlib1g-dev
    libexpat1-dev
    fonts-dejavu-core
)

# Running the tests, the sanitizer build and the benchmarks, and checking the
# packages (lintian, the desktop entry and AppStream validators, lv2ls).
TEST_PACKAGES=(
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth x11-utils
    clang libclang-rt-14-dev
    liblilv-dev lv2-dev
    lintian desktop-file-utils appstream lilv-utils
)

# Rendering the icon's PNG sizes from its drawing (scripts/render-icons.sh).
ICON_PACKAGES=(librsvg2-bin)

# Installs the given packages that are not installed yet: directly when run as
# root, through sudo otherwise. Does nothing when everything is present.
ensure_packages() {
    local missing=()
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$package")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return 0
    fi
    echo "Installing missing packages: ${missing[*]}"
    local run_as_root=()
    if [ "$(id -u)" -ne 0 ]; then
        run_as_root=(sudo)
    fi
    "${run_as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
    "${run_as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# Uses ccache for C++ when it is there: rebuilds then take seconds.
compiler_launcher_args() {
    if command -v ccache >/dev/null 2>&1; then
        echo "-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache"
    fi
}
