#!/bin/sh
# Runs a test inside its own D-Bus session with an unlocked, throwaway GNOME keyring:
#   dbus-run-session -- keyring_session.sh TEST [ARGS...]
set -eu
home=$(mktemp -d)
trap 'kill "$keyring_pid" 2>/dev/null || true; rm -rf "$home"' EXIT
mkdir -m 0700 "$home/runtime"
export HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/runtime"
eval "$(printf 'test-only-keyring-pw\n' | gnome-keyring-daemon --unlock --components=secrets)"
keyring_pid=${GNOME_KEYRING_PID:-}
export GNOME_KEYRING_CONTROL
"$@"
