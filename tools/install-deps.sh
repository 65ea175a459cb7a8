#!/usr/bin/env bash
# Brings the build and test tools onto a Debian machine, once. Safe to run again: it only
# installs what is missing. Never installs wine32: these kernels run no 32-bit code.
set -euo pipefail

need=()
have_cmd() { command -v "$1" >/dev/null 2>&1; }
have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

for pkg in cmake ninja-build g++ clang libclang-rt-14-dev googletest \
           g++-mingw-w64-i686 g++-mingw-w64-x86-64 binutils-mingw-w64 \
           wine64 xvfb xauth x11-utils imagemagick libcpp-httplib-dev pkg-config locales fonts-wqy-microhei; do
  have_pkg "$pkg" || need+=("$pkg")
done

if [ ${#need[@]} -gt 0 ]; then
  echo "install-deps: installing ${need[*]}"
  export DEBIAN_FRONTEND=noninteractive
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  $sudo_cmd apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
fi

# Wine takes its ANSI code page (936, GBK) and its file-name encoding from the zh_CN.UTF-8
# locale; without it, files with Chinese names (配置.ini) cannot be made.
if ! locale -a 2>/dev/null | grep -qix 'zh_CN.utf8'; then
  echo "install-deps: generating the zh_CN.UTF-8 locale"
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd localedef -i zh_CN -f UTF-8 zh_CN.UTF-8
fi
