#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing.
set -euo pipefail

# Every package that installs a program or file the build, the program, the tests or the benchmarks
# start or read: tests/support/outside_tools.h names each with its package, and a test fails on one
# this list lacks. Some come with every Debian system; named all the same, they cost nothing.
packages=(
    g++ cmake ninja-build ccache lld pkgconf
    qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev qt6-tools-dev qt6-l10n-tools
    libglu1-mesa-dev libgl1-mesa-dri libcurl4-openssl-dev libssl-dev ca-certificates
    xvfb xauth xdotool dbus dbus-daemon dbus-bin fonts-dejavu-core poppler-utils qpdf xdg-utils
    libcups2-dev cups-daemon cups-client printer-driver-cups-pdf ghostscript
    python3 python3-pyftpdlib python3-openssl openssl vsftpd passwd
    qt6-translations-l10n
    qtkeychain-qt6-dev gnome-keyring libsecret-1-0 libsodium-dev
    libice-dev
    bash dash coreutils grep sed util-linux
)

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
