#!/usr/bin/env bash
# Installs the Debian packages one set of make targets needs: setup.sh SET, where SET is
#   run   what the two programs need to build and run (make run)
#   test  all of run, plus what the tests, benchmarks, format check and Debian package need
#         (make test, make sanitize, make install, make package; the default)
#   fuzz  what only make fuzz needs: clang, and the compiler-rt libraries that hold libFuzzer
#         and clang's sanitizer runtimes
#   tidy  clang-tidy, for make tidy
# Idempotent: when everything is present it only asks dpkg and returns.
set -euo pipefail

run_packages=(
  # build
  cmake make g++ pkg-config
  # program
  qtbase5-dev nlohmann-json3-dev libmediainfo-dev libzip-dev
  ffmpeg fonts-liberation fontconfig
  # program and tests: libltc, the LTC decoder of verification, independent of our encoder
  libltc-dev
)
test_packages=(
  "${run_packages[@]}"
  # tests only: libavutil's timecode printer, 7za, and openssl, which makes the certificates
  # of the local HTTPS server
  libavutil-dev p7zip-full openssl
  # a single-node Slurm cluster for the render-farm test (its daemons start only in the test)
  slurm-wlm munge
  # headless runs of the window, and screenshots of it
  xvfb xauth imagemagick
  # the icon's PNG, the Debian package (dpkg-shlibdeps) and the checks of its desktop files
  librsvg2-bin dpkg-dev desktop-file-utils appstream man-db
  # Debian's checks of the package itself
  lintian
  # the format check (make format-check); its output depends on the version, 14 in Debian 12
  clang-format
  # the second compiler (make clang-check)
  clang
)

case "${1:-test}" in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${test_packages[@]}") ;;
  fuzz) packages=(clang libclang-rt-14-dev) ;;
  tidy) packages=(clang-tidy) ;;
  *) echo "usage: $0 [run|test|fuzz|tidy]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
