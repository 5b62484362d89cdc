#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the program and the tests need; skips what is there.
set -euo pipefail
packages=(
    cmake ninja-build g++ make pkg-config python3
    qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-charts-dev libqt6opengl6-dev qt6-svg-dev libgl-dev
    libqt6sql6 qt6-qpa-plugins
    libgtest-dev libbenchmark-dev
    fonts-crosextra-carlito fonts-liberation2 fonts-dejavu-core fonts-inconsolata
    qt6-translations-l10n
    poppler-utils
    chromium
    libhamlib-dev libhamlib-utils
    cwdaemon pulseaudio
    mosquitto libmosquitto-dev openssl
    dpkg-dev fakeroot lintian appstream desktop-file-utils
    ccache
    libxcb1-dev xvfb xdotool strace procps
)
missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
# Node.js and npm (for the ADIF read-back test) may come from elsewhere than Debian: look for the commands.
if ! command -v node >/dev/null 2>&1 || ! command -v npm >/dev/null 2>&1; then
    missing+=(nodejs npm)
fi
if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi
echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y --no-install-recommends "${missing[@]}"
