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

BUILD_PACKAGES=(g++ cmake make pkg-config libpng-dev libsdl2-dev)
TEST_PACKAGES=(googletest libgtest-dev libbenchmark-dev xvfb xauth xdotool x11-apps)
# The playground page (./run-playground.sh) and its browser tests.
PLAYGROUND_PACKAGES=(emscripten python3)
BROWSER_TEST_PACKAGES=(chromium python3-pil)
