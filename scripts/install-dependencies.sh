#!/usr/bin/env bash
# Installs what building, running and testing Scrivane needs on Debian 12.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-multimedia-dev
  libsodium-dev libsecret-1-dev libxdo-dev
  # tests: real FTP servers, a private Secret Service, sample tools
  python3 python3-pyftpdlib vsftpd iproute2 util-linux
  gnome-keyring dbus dbus-x11 curl lftp
)

sudo_if_needed() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_if_needed apt-get update -qq
  sudo_if_needed env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
fi
