#!/bin/sh
# Checks one file of a release as the person who installs it would use it.
#   check.sh deb|zip|page|source FILE VERSION
#   check.sh installed FILE VERSION SOURCE_TARBALL
#     deb     lintian, pedantic and with no override, has nothing to say; it
#             depends on Debian's libraries; what it installs; its program,
#             unpacked, answers through a pipe
#     zip     its files; its texts (LEIA-ME.txt, the notices, the changes)
#             with CR LF; the .exe under wine through a pipe; its version
#             resource, icon and manifest; its DLLs
#     installed  the deb on a fresh Debian 12 that it makes (mmdebstrap, from
#             Debian's servers) and throws away: installed, its autopkgtest,
#             removed (release/installed.sh)
#     page    opened in headless Chromium, its first screen and its version
#     source  unpacked, it builds and runs with ./build.sh run
set -eu
what="$1" file=$(realpath "$2") version="$3"
here=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

say() { echo "$what: $*"; }
die() {
  echo "$what: $*" >&2
  exit 1
}

# A multiplication through a pipe: $@ runs the program.
multiplies() {
  out=$(printf '12,5\n4\nx' | "$@") || die "through a pipe it ended with status $?"
  case "$out" in
    *"Resultado=     10.00"*) ;;
    *) die "through a pipe it printed: $out" ;;
  esac
}

# $1 is the version it says, $2... runs the program.
says() {
  want="calculadora $1"
  shift
  got=$("$@" --version | tr -d '\r')
  [ "$got" = "$want" ] || die "--version printed $got"
}

case "$what" in
  deb)
    # every tag, pedantic and experimental ones too, with no override to hide any
    tags=$(lintian --no-override -EIL +pedantic "$file" 2>"$work/lintian.err") || die "lintian failed: $tags $(cat "$work/lintian.err")"
    [ -z "$tags" ] || die "lintian says: $tags"
    say "lintian, pedantic and with no override: nothing to say"
    # linked against Debian's libraries, whose fixes reach it without a rebuild
    depends=$(dpkg-deb -f "$file" Depends)
    for library in libc6 libtinfo6; do
      case ", $depends" in *", $library "* | *", $library,"* | *", $library") ;; *) die "it does not depend on $library: $depends" ;; esac
    done
    say "depends on $depends"
    dpkg-deb -c "$file" | awk '{ print $6 }' > "$work/contents"
    for path in ./usr/bin/calculadora ./usr/share/man/man1/calculadora.1.gz ./usr/share/man/pt_BR/man1/calculadora.1.gz \
                ./usr/share/doc/calculadora/copyright ./usr/share/doc/calculadora/changelog.gz \
                ./usr/share/doc/calculadora/CHANGELOG.md ./usr/share/doc/calculadora/guia.md.gz; do
      grep -qx "$path" "$work/contents" || die "no $path in it: $(cat "$work/contents")"
    done
    say "holds $(grep -vc '/$' "$work/contents") files: the program, its manuals in English and Portuguese, copyright, changelogs, the guide"
    [ "$(dpkg-deb -f "$file" Version)" = "$(echo "$version" | sed 's/-dirty$/+dirty/')" ] ||
      die "version $(dpkg-deb -f "$file" Version)"
    dpkg-deb -x "$file" "$work/root"
    zcat "$work/root/usr/share/man/man1/calculadora.1.gz" | grep -q '^\.SH NAME' || die "man1 holds no English page"
    zcat "$work/root/usr/share/man/pt_BR/man1/calculadora.1.gz" | grep -q '^\.SH NOME' || die "pt_BR/man1 holds no Portuguese page"
    multiplies "$work/root/usr/bin/calculadora"
    says "$version" "$work/root/usr/bin/calculadora"
    say "its program, unpacked, multiplies through a pipe and says calculadora $version"
    ;;
  installed)
    # the system that the package is for, with what its tests depend on
    inside=$work/calculadora
    mkdir -p "$inside/source"
    tar -xzf "$4" -C "$work" --wildcards '*/debian'
    cp -R "$work"/calculadora-*/debian "$inside/source/"
    cp "$file" "$here/release/installed.sh" "$inside/"
    mmdebstrap --variant=minbase --quiet --include=autopkgtest,man-db,locales \
      --customize-hook="copy-in $inside /tmp" \
      --customize-hook="chroot \"\$1\" sh /tmp/calculadora/installed.sh $(basename "$file")" \
      bookworm /dev/null || die "on a fresh Debian 12 it failed as the above says"
    ;;
  zip)
    unzip -Z1 "$file" | sort > "$work/contents"
    printf '%s\n' CHANGELOG.txt LEIA-ME.txt LICENCAS.txt LICENSE.txt calculadora.exe | cmp -s - "$work/contents" ||
      die "holds $(tr '\n' ' ' < "$work/contents")"
    unzip -q "$file" -d "$work/unzipped"
    sh "$here/tests/windows_texts_test.sh" "$work/unzipped" "$version" || die "its texts are wrong as the above says"
    say "holds calculadora.exe and LEIA-ME.txt, LICENSE.txt, LICENCAS.txt (the notices), CHANGELOG.txt in Portuguese"
    export WINEPREFIX="$work/wine" WINEDEBUG=-all
    WINEDLLOVERRIDES="mscoree,mshtml=" wineboot -i >/dev/null 2>&1
    multiplies wine "$work/unzipped/calculadora.exe"
    says "$version" wine "$work/unzipped/calculadora.exe"
    say "the .exe multiplies through a pipe under wine and says calculadora $version"
    say "its resources and DLLs, read back:"
    sh "$here/tests/windows_resources_test.sh" "$work/unzipped/calculadora.exe" "$version"
    sh "$here/tests/windows_dlls_test.sh" x86_64-w64-mingw32-objdump "$work/unzipped/calculadora.exe"
    ;;
  page)
    node "$here/release/page.mjs" "$file" "$version"
    ;;
  source)
    tar -xzf "$file" -C "$work"
    for path in LICENSE CHANGELOG.md README.md debian/copyright build.sh; do
      [ -f "$work/calculadora-$version/$path" ] || die "no $path in it"
    done
    cd "$work/calculadora-$version"
    multiplies ./build.sh run
    # a build of changes not committed is named for them, but its source is the version's
    says "${version%-dirty}" build/calculadora
    say "unpacked, ./build.sh run builds it, and it multiplies through a pipe"
    ;;
  *)
    die "no such check"
    ;;
esac
