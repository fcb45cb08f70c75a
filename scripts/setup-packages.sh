# Sourced by the run scripts: makes sure the Debian packages they need are
# installed. As root it installs what is missing; otherwise it prints the
# exact install command and stops.
#
#   require_packages PACKAGE...

require_packages() {
  local missing=()
  local package
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}" >&2
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq && apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null || {
      echo "error: could not install ${missing[*]}" >&2
      exit 1
    }
  else
    echo "error: missing Debian packages: ${missing[*]}" >&2
    echo "Install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
}

# Like require_packages, for what a step can do without: returns 0 when the
# packages are there (installing them as root), else 1 with MISSING_PACKAGES
# set to what is not there. Never stops the script.
#
#   offer_packages PACKAGE...
offer_packages() {
  MISSING_PACKAGES=()
  local package
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
      MISSING_PACKAGES+=("$package")
    fi
  done
  [ ${#MISSING_PACKAGES[@]} -eq 0 ] && return 0
  [ "$(id -u)" -eq 0 ] || return 1
  echo "Installing: ${MISSING_PACKAGES[*]}" >&2
  if DEBIAN_FRONTEND=noninteractive apt-get update -qq &&
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${MISSING_PACKAGES[@]}" >/dev/null; then
    MISSING_PACKAGES=()
    return 0
  fi
  echo "warning: could not install ${MISSING_PACKAGES[*]}" >&2
  return 1
}

# The tree builds warning-free with both g++ and clang++ (the clang preset).
BUILD_PACKAGES=(g++ clang cmake make pkg-config libpng-dev libsdl2-dev libfreetype-dev help2man)
# The tests, and the benchmark with its peers (FreeType and the Spleen fonts).
TEST_PACKAGES=(googletest libgtest-dev libbenchmark-dev libfreetype-dev fonts-spleen xvfb xauth xdotool libxcb1-dev xfonts-utils fontforge binutils)
# The playground page (./run-playground.sh) and its browser tests.
PLAYGROUND_PACKAGES=(emscripten python3)
BROWSER_TEST_PACKAGES=(chromium python3-pil)
# The fonts from many threads under ThreadSanitizer: clang++ with its runtime.
THREAD_TEST_PACKAGES=(clang libclang-rt-14-dev)
# The fuzz targets (scripts/run-fuzzers.sh): clang++ with libFuzzer.
FUZZ_PACKAGES=(clang-14 libclang-rt-14-dev)
