#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing. With --build, only
# those the build needs: scripts/test.sh installs the rest while it compiles.
set -euo pipefail

# What the build finds or runs: compilers, CMake's packages and pkg-config's modules, and what the
# tests are configured with (python3, xvfb-run).
build_packages=(
    g++ cmake ninja-build ccache lld pkgconf
    qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev qt6-tools-dev qt6-l10n-tools
    libglu1-mesa-dev libcurl4-openssl-dev libssl-dev libcups2-dev
    python3 xvfb qtkeychain-qt6-dev libsodium-dev libice-dev
)
# Every package that installs a program or file the build, the program, the tests or the benchmarks
# start or read: tests/support/outside_tools.h names each with its package, and a test fails on one
# these lists lack. Some come with every Debian system; named all the same, they cost nothing.
packages=(
    "${build_packages[@]}"
    libgl1-mesa-dri ca-certificates
    xauth xdotool dbus dbus-daemon dbus-bin fonts-dejavu-core poppler-utils qpdf xdg-utils
    cups-daemon cups-client printer-driver-cups-pdf ghostscript
    python3-pyftpdlib python3-openssl openssl vsftpd passwd
    qt6-translations-l10n
    gnome-keyring libsecret-1-0
    bash dash coreutils grep sed util-linux
)
if [ "${1:-}" = --build ]; then
    packages=("${build_packages[@]}")
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
# A CI machine is thrown away after its run: dpkg need not sync every file it unpacks to disk.
# Elsewhere it does, as a power cut mid-install must not leave a broken package.
options=()
if [ "${CI:-}" = true ]; then
    options=(-o Dpkg::Options::=--force-unsafe-io)
fi
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y --no-install-recommends "${options[@]}" "${missing[@]}"
