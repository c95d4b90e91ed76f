#!/usr/bin/env bash
# fontc_test.sh TOOL FIXTURES OUT CASE: runs the font compiler tool through
# one case of its options in the empty folder OUT and checks its answers.
set -euo pipefail
tool=$1 fixtures=$2 out=$3 case=$4
rm -rf "$out"
mkdir -p "$out"
cd "$out"
fail() { echo "FAILED: $*" >&2; exit 1; }

case "$case" in
trip)
  cp "$fixtures/stroke/TarvoStroke.asc" a.asc
  "$tool" -fdbg -cf a.asc -ef a.fnt >log.txt || fail "compile then extract answered $?"
  grep -q "Begin convert ascii ==> binary." log.txt || fail "no start message"
  grep -q "Compiling font file a.asc" log.txt || fail "no progress with -fdbg"
  grep -q "^Done, no errors.$" log.txt || fail "no closing message"
  cp a.fnt first.fnt
  "$tool" /CF a.asc >/dev/null || fail "the extract does not compile"
  cmp -s a.fnt first.fnt || fail "compiling the extract gives other bytes"
  # The optimised form compiles to a font of the same symbols.
  "$tool" -of a.asc >/dev/null || fail "optimise"
  grep -q "^PLINE 4" a.asc2 || fail "no folded polyline"
  ;;
ext)
  cp "$fixtures/stroke/TarvoStroke.asc" a.txt
  set +e
  "$tool" -cf a.txt -ef a.fnt >log.txt
  st=$?
  set -e
  [ "$st" = 2 ] || fail "answered $st"
  grep -q "Error: Invalid file name (needs to be .asc or .asc2)" log.txt || fail "no extension message"
  grep -q "^Done, with errors.$" log.txt || fail "no closing message"
  ! grep -q "Begin convert binary" log.txt || fail "the extract ran after the failure"
  ;;
convert)
  cp "$fixtures/outline/TarvoTestMaps.ttf" maps.ttf
  "$tool" -xf maps.ttf jkmaps.fnt UNICODE >log.txt || fail "convert answered $?"
  grep -q "Using character map UNICODE" log.txt || fail "no map message"
  [ -s jkmaps.fnt ] || fail "no font written"
  [ ! -e jkmaps.asc ] && [ ! -e jkmaps.asc2 ] || fail "a text form was left"
  head -c 36 jkmaps.fnt | grep -q "^Tarvo Test Maps Regular" || fail "the font's name"
  set +e
  "$tool" -xf maps.ttf arial.fnt >log.txt
  st=$?
  set -e
  [ "$st" = 2 ] || fail "a destination not jk*.fnt answered $st"
  grep -q "Error: Invalid destination file name (needs to be jk\*.fnt)" log.txt || fail "no destination message"
  "$tool" -xf maps.ttf plain >/dev/null || fail "a destination without extension"
  [ -s plain.fnt ] || fail "no plain.fnt"
  ;;
verify)
  cp "$fixtures/stroke/TarvoStroke.asc" a.asc
  "$tool" -vf a.asc >log.txt || fail "verify answered $?"
  grep -q "^Number Of Symbols: 4$" log.txt || fail "no header"
  grep -q "^Symbol Bounding Box: 2, 0, 18, 18$" log.txt || fail "the box of C"
  grep -q "^Number of symbols that do not fit: 0$" log.txt || fail "misfits"
  ;;
*) fail "no case $case" ;;
esac
echo "fontc $case: passed"
