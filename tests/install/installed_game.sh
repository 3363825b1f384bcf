#!/usr/bin/env bash
# The game as a family gets it: installed into a prefix (`cmake --install`), or unpacked from
# the Debian package (`dpkg-deb -x`), then played from a working folder outside the tree.
#   installed_game.sh prefix|package BUILD SOURCE
# The installed executable plays an installed walkthrough under strace, which must show no path
# of the source or build tree opened (or even looked at), and its approved trace must be the
# stored one. Then the files around it: nothing of the tests or tools, the desktop entry and
# metainfo valid, one version in --version, the man page, the metainfo (and the package), the
# man page naming every option of --help; an explicit --assets wins, and a missing or partial
# pack says where it was looked for.
set -euo pipefail
mode=$1
build=$(cd "$2" && pwd -P)
source=$(cd "$3" && pwd -P)
app_id=com.brimble.earclinic

fail() {
  echo "installed_game ($mode): $*" >&2
  exit 1
}

for tool in strace desktop-file-validate appstreamcli file; do
  command -v "$tool" >/dev/null || fail "$tool is missing (bash tools/bootstrap.sh installs it)"
done
strace -f -o /dev/null true 2>/dev/null || { echo "skipped: strace cannot trace here"; exit 77; }

tmp=$(mktemp -d "${TMPDIR:-/tmp}/earclinic-$mode.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
case "$tmp/" in
  "$source"/* | "$build"/*) fail "the temporary folder $tmp lies inside the tree" ;;
esac
root=$tmp/root
work=$tmp/work
mkdir -p "$root" "$work"

if [ "$mode" = prefix ]; then
  cmake --install "$build" --prefix "$root" >/dev/null
  exe=$root/bin/earclinic
else
  cpack -G DEB -B "$tmp/deb" --config "$build/CPackConfig.cmake" >"$tmp/cpack.log" 2>&1 ||
    { cat "$tmp/cpack.log" >&2; fail "cpack failed"; }
  deb=$(ls "$tmp"/deb/*.deb)
  dpkg-deb -x "$deb" "$root"
  root=$root/usr
  # Debian keeps games' executables in games/ (packaging/games_dir.cmake).
  exe=$root/games/earclinic
fi
pack=$root/share/earclinic
[ -x "$exe" ] || fail "no executable at $exe"

# Nothing but the game's own files: one executable, no libraries, headers or tools.
others=$(cd "$root" && find . -type f ! -path './share/earclinic/*' | sort | tr '\n' ' ')
want="./bin/earclinic ./share/applications/$app_id.desktop ./share/doc/earclinic/changelog.gz \
./share/doc/earclinic/copyright ./share/man/man6/earclinic.6.gz ./share/metainfo/$app_id.metainfo.xml "
[ "$mode" = package ] && want=${want/.\/bin\//.\/games\/}
others=$(echo "$others" | sed 's#\./share/icons/hicolor/[0-9]*x[0-9]*/apps/'"$app_id"'\.png ##g')
[ "$others" = "$want" ] || fail "installed files: $others
wanted (besides the pack and the icons): $want"
icons=0
for icon in "$root"/share/icons/hicolor/*/apps/$app_id.png; do
  [ -f "$icon" ] || continue
  size=$(basename "$(dirname "$(dirname "$icon")")")
  file -b "$icon" | grep -q "PNG image data, ${size/x/ x }," || fail "$icon is not a $size PNG"
  icons=$((icons + 1))
done
[ "$icons" = 9 ] || fail "$icons icon sizes under share/icons/hicolor, wanted 9"

desktop-file-validate "$root/share/applications/$app_id.desktop" ||
  fail "the desktop entry does not validate"
appstreamcli validate --no-net --pedantic "$root/share/metainfo/$app_id.metainfo.xml" >"$tmp/as.log" ||
  { cat "$tmp/as.log" >&2; fail "the metainfo does not validate"; }

# One version everywhere.
version=$("$exe" --version)
[[ $version =~ ^earclinic\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version printed '$version'"
version=${version#earclinic }
man=$(gzip -dc "$root/share/man/man6/earclinic.6.gz")
grep -q "^\.TH EARCLINIC 6 .*\"earclinic $version\"" <<<"$man" ||
  fail "the man page's title line does not name version $version"
grep -q "<release version=\"$version\"" "$root/share/metainfo/$app_id.metainfo.xml" ||
  fail "the metainfo's release is not $version"
if [ "$mode" = package ]; then
  for field in "Package: earclinic" "Version: $version" "Section: games"; do
    dpkg-deb -f "$deb" | grep -qx " *$field" || fail "the package's control lacks '$field'"
  done
  dpkg-deb -f "$deb" Maintainer | grep -q '<.*@.*>' || fail "the package has no maintainer address"
  dpkg-deb -f "$deb" Depends | grep -q 'libsdl2-2.0-0' || fail "Depends lacks SDL2: $(dpkg-deb -f "$deb" Depends)"
  if command -v lintian >/dev/null; then
    lintian --fail-on error,warning "$deb" >"$tmp/lintian.log" 2>&1 ||
      { cat "$tmp/lintian.log" >&2; fail "lintian reports errors or warnings"; }
  fi
fi

# The man page's OPTIONS describe every option --help lists, and no other.
options() { grep -oE -- '--[a-z][a-z-]*' | sort -u; }
help=$("$exe" --help | options)
manned=$(sed -n '/^\.SH OPTIONS/,/^\.SH [^O]/p' <<<"$man" | grep -A1 '^\.TP' | sed 's/\\-/-/g' | options)
[ "$help" = "$manned" ] || fail "--help and the man page list other options:
$(diff <(echo "$help") <(echo "$manned") | grep '^[<>]')"

# The walkthrough, from a working folder outside the tree, through a launcher's link, with
# every file the game looks at recorded.
ln -s "$exe" "$work/earclinic"
(cd "$work" && strace -f -qq -e trace=%file -o "$tmp/files.log" ./earclinic --headless \
  --script "$pack/scripts/walkthrough.txt" --approve-trace walkthrough.trace) ||
  fail "the installed walkthrough failed"
if grep -F -e "\"$source/" -e "\"$source\"" -e "\"$build/" -e "\"$build\"" "$tmp/files.log" >"$tmp/tree.log"; then
  fail "the installed game looked into the tree:
$(head -5 "$tmp/tree.log")"
fi
grep -qF "\"$pack/manifest.tsv\"" "$tmp/files.log" || fail "the game did not read $pack/manifest.tsv"
cmp -s "$work/walkthrough.trace" "$source/tests/approved/walkthrough.trace" ||
  fail "the installed walkthrough's trace differs from tests/approved/walkthrough.trace"

# Pack errors: status 3 and where the game looked. The script is a copy in the working folder,
# since the pack that holds it goes.
cp "$pack/scripts/shelf_walkthrough.txt" "$work/"
expect_pack_error() {
  local why=$1 pattern=$2
  shift 2
  local status=0
  (cd "$work" && "$@" --headless --script shelf_walkthrough.txt) \
    >/dev/null 2>"$tmp/err.log" || status=$?
  [ "$status" = 3 ] || fail "$why: status $status, wanted 3: $(cat "$tmp/err.log")"
  grep -q -- "$pattern" "$tmp/err.log" || fail "$why: no '$pattern' in: $(cat "$tmp/err.log")"
}
expect_pack_error "an explicit --assets" "looked for the asset pack in $tmp/elsewhere (named by --assets)" \
  "$exe" --assets "$tmp/elsewhere"
mv "$pack/title.png" "$tmp/title.png"
expect_pack_error "a partial pack" "looked for the asset pack in $pack (beside the executable $exe" \
  ./earclinic
mv "$pack" "$tmp/pack-away"
expect_pack_error "no pack" "$pack/manifest.tsv: the asset pack's manifest is missing" ./earclinic
echo "installed_game ($mode): $version plays from $root"
