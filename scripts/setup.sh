#!/bin/sh
# Installs the Debian packages a command needs when they are missing.
# Usage: scripts/setup.sh run|test|bench
set -e
mode=${1:-test}
packages="cmake make g++ pkg-config libsqlite3-dev libcurl4-openssl-dev libssl-dev libglm-dev libpng-dev libgtest-dev libgmock-dev libbenchmark-dev libbullet-dev"
case "$mode" in
  test)  packages="$packages libcpp-httplib-dev clang libclang-rt-14-dev libmcrypt-dev tmux" ;;
  bench) packages="$packages libcpp-httplib-dev nlohmann-json3-dev rapidjson-dev" ;;
esac
# CI builds the benchmarks too, so the test set needs their reference libraries.
[ "$mode" = test ] && packages="$packages nlohmann-json3-dev rapidjson-dev"

missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends $missing
