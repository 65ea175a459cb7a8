#!/usr/bin/env bash
# The shipped files must need nothing beyond Windows' own DLLs, stay within their sizes, and carry
# our terminate handler rather than libstdc++'s verbose one (whose name demangler is most of a limit).
set -euo pipefail
dir=$1
system_dlls='^(kernel32|user32|gdi32|advapi32|shell32|shlwapi|ole32|oleaut32|comctl32|comdlg32|wininet|msvcrt|uxtheme|version|ws2_32)\.dll$'
status=0
check() {
  local file=$1 limit=$2
  [ -f "$file" ] || { echo "missing: $file"; status=1; return; }
  local name size
  name=$(basename "$file")
  size=$(stat -c %s "$file")
  while read -r dll; do
    if ! echo "$dll" | tr 'A-Z' 'a-z' | grep -Eq "$system_dlls"; then
      echo "$name imports a non-system DLL: $dll"; status=1
    fi
  done < <(i686-w64-mingw32-objdump -p "$file" | sed -n 's/^\s*DLL Name: //p')
  echo "$name: $size bytes (limit $limit), imports: $(i686-w64-mingw32-objdump -p "$file" | sed -n 's/^\s*DLL Name: //p' | tr '\n' ' ')"
  if [ "$size" -gt "$limit" ]; then echo "$name is over $limit bytes"; status=1; fi
  if grep -qa 'terminate called after throwing' "$file"; then
    echo "$name holds libstdc++'s verbose terminate handler"; status=1
  fi
}
check "$dir/vltn.exe" 260000
check "$dir/src/browser/ECef.dll" 170000
exit $status
