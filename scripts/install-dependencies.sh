#!/usr/bin/env bash
# Installs what building, running and testing Scrivane needs on Debian 12.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"

packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-multimedia-dev
  libsodium-dev libsecret-1-dev libxdo-dev libx11-dev
  # tests: real FTP servers, a private Secret Service, sample tools
  python3 python3-pyftpdlib vsftpd iproute2 util-linux openssl
  # the servers' own accounts in a user namespace, for tests run without root
  uidmap
  # what the unpacked pure-ftpd (below) runs on
  libcap2 libpam0g libssl3 libsodium23
  gnome-keyring dbus dbus-x11 curl lftp
  # the browser preview's test: a private X server, with a window manager
  xvfb openbox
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

# pure-ftpd conflicts with vsftpd as a package (both provide ftp-server), so
# the tests run it from an unpacked copy in .deps/pure-ftpd.
pure_ftpd="$top/.deps/pure-ftpd"
if [ ! -x "$pure_ftpd/usr/sbin/pure-ftpd" ]; then
  echo "Unpacking pure-ftpd into $pure_ftpd"
  download="$(mktemp -d)"
  trap 'rm -rf "$download"' EXIT
  if ! (cd "$download" && apt-get download -qq pure-ftpd 2>/dev/null); then
    sudo_if_needed apt-get update -qq
    (cd "$download" && apt-get download -qq pure-ftpd)
  fi
  rm -rf "$pure_ftpd.new"
  mkdir -p "$top/.deps"
  dpkg-deb -x "$download"/pure-ftpd_*.deb "$pure_ftpd.new"
  mv "$pure_ftpd.new" "$pure_ftpd"
fi
