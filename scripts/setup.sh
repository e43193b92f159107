#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need; `setup.sh fuzz`
# installs instead what only `make fuzz` needs: clang, and the compiler-rt libraries that hold
# libFuzzer and clang's sanitizer runtimes.
# Idempotent: when everything is present it only asks dpkg and returns.
set -euo pipefail

packages=(
  # build
  cmake make g++ pkg-config
  # program
  qtbase5-dev nlohmann-json3-dev libmediainfo-dev libzip-dev
  ffmpeg fonts-liberation fontconfig
  # program and tests: libltc, the LTC decoder of verification, independent of our encoder
  libltc-dev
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
)
if [ "${1:-}" = fuzz ]; then
  packages=(clang libclang-rt-14-dev)
fi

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
