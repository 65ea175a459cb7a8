#!/usr/bin/env bash
# The shipped files must need nothing beyond Windows' own DLLs, and the browser library stays small.
set -euo pipefail
dir=$1
system_dlls='^(kernel32|user32|gdi32|advapi32|shell32|shlwapi|ole32|oleaut32|comctl32|comdlg32|wininet|msvcrt|uxtheme|version|ws2_32)\.dll$'
status=0
for file in "$dir/vltn.exe" "$dir/src/browser/ECef.dll"; do
  [ -f "$file" ] || { echo "missing: $file"; status=1; continue; }
  while read -r dll; do
    if ! echo "$dll" | tr 'A-Z' 'a-z' | grep -Eq "$system_dlls"; then
      echo "$(basename "$file") imports a non-system DLL: $dll"; status=1
    fi
  done < <(i686-w64-mingw32-objdump -p "$file" | sed -n 's/^\s*DLL Name: //p')
  echo "$(basename "$file"): $(stat -c %s "$file") bytes, imports: $(i686-w64-mingw32-objdump -p "$file" | sed -n 's/^\s*DLL Name: //p' | tr '\n' ' ')"
done
dll_size=$(stat -c %s "$dir/src/browser/ECef.dll" 2>/dev/null || echo 0)
if [ "$dll_size" -gt $((300 * 1024)) ]; then echo "ECef.dll is over 300 KiB"; status=1; fi
exit $status
