#!/usr/bin/env bash
# Installs the Debian packages the build needs. As root it runs apt-get; otherwise it prints the
# exact command to run and fails, so nothing half-configures.
set -euo pipefail

PACKAGES=(
    build-essential cmake pkg-config python3
    libgtest-dev libgmock-dev libbenchmark-dev
    libsqlite3-dev nlohmann-json3-dev libglm-dev
    libbullet-dev librecast-dev
    libsdl2-dev libimgui-dev libstb-dev libgl1-mesa-dri
    libcurl4-openssl-dev libtweeny-dev
    clang libclang-rt-14-dev clang-format
    espeak-ng sox
)

missing=()
for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
else
    echo "Missing Debian packages. Run this first, then try again:"
    echo "  sudo apt-get install -y ${missing[*]}"
    exit 1
fi
