#!/bin/sh
# calculadora.exe is one file: the only DLLs it imports are the system's own.
set -eu
objdump="$1" exe="$2"
dlls=$("$objdump" -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p')
echo "imports:" $dlls
[ -n "$dlls" ] || { echo "no import table read"; exit 1; }
for dll in $dlls; do
  case $(echo "$dll" | tr '[:upper:]' '[:lower:]') in
    kernel32.dll | msvcrt.dll | ucrtbase.dll | api-ms-win-crt-*.dll | user32.dll) ;;
    *) echo "$dll is not part of Windows: it would have to be installed beside the program"; exit 1 ;;
  esac
done
