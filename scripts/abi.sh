#!/usr/bin/env bash
# Compares the interface of the control library with the baselines kept for its
# SOVERSION in abi/, and fails on a change that breaks it. Two baselines, written
# together:
# - abi/libOrvane4_4.so.<SOVERSION>.abi.gz, the binary interface of the built library
#   (build/, or BUILD_DIR) as abidw reads it: a public class that changes its size or
#   layout, a function or variable that is removed or changes its symbol's type break it.
#   The shared library's own few files carry the public types in debug information in a
#   GCC Release build (ORVANE_ABI_DEBUG_FLAGS in the top CMakeLists.txt); the functions
#   of the floors carry none and are compared by their symbols. What counts as the
#   interface (what the installed headers declare) is set in abi/orvane4.abignore.
# - abi/libOrvane4_4.so.<SOVERSION>.interface.txt, the interface the installed headers
#   declare, as plain text a reviewer reads in a diff: every class with its bases and
#   size, every function with its full type (return type and parameters), every enum
#   with each enumerator's value (abi/interface.jq says what else). clang reads the
#   headers with the library's own compile flags. A line of the baseline that the
#   headers no longer declare as it stands is a break: a function whose return type
#   changed, two enumerators that swapped values, a class that changed size.
# An addition passes.
# A break is made good only by a new SOVERSION (control/CMakeLists.txt) with its own
# baselines, written in the same commit: `bash scripts/abi.sh --update` writes those of
# the built library's SOVERSION that are not there yet. A baseline is written once, with
# its SOVERSION, and never rewritten (where the tree is a git checkout, this is checked).
# Installs clang and jq where they are missing.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh clang jq
BUILD_DIR=${BUILD_DIR:-build}
lib=$(readlink -f "$BUILD_DIR/control/libOrvane4_4.so")
soname=$(readelf -d "$lib" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
soversion=${soname##*.so.}
baseline=abi/libOrvane4_4.so.$soversion.abi.gz
interface=abi/libOrvane4_4.so.$soversion.interface.txt
suppressions=abi/orvane4.abignore

# The interface as abidw reads it: file names without folders, so that the
# representation does not depend on where the tree was built.
represent() {
  abidw --load-all-types --short-locs --drop-undefined-syms --no-corpus-path --no-comp-dir-path --no-elf-needed \
    --suppressions "$suppressions" --out-file "$2" "$1"
}

# The interface the installed headers declare, as sorted plain text, into $1. clang
# reads a file that includes them all with the include folders and definitions of the
# library's own compile command, once for each of their two namespaces, and then once
# more for the size of each public class.
list_interface() {
  local flags=() word
  for word in $(jq -r '.[] | select(.file | endswith("/abi/InstalledTypes.cpp")) | .command' "$BUILD_DIR/compile_commands.json"); do
    case "$word" in -I*|-isystem|-D*|/*) flags+=("$word") ;; esac
  done
  # Only the folders that follow -isystem are kept of the bare paths.
  local kept=() i
  for ((i = 0; i < ${#flags[@]}; i++)); do
    case "${flags[i]}" in
      -isystem) kept+=(-isystem "${flags[i + 1]}"); i=$((i + 1)) ;;
      /*) ;;
      *) kept+=("${flags[i]}") ;;
    esac
  done
  printf '#include "Orvane4_4.h"\n#include "platform/PropertyBag.h"\n' > "$work/headers.cpp"
  local read=(clang++ -std=c++20 -fsyntax-only -Wno-everything "${kept[@]}")
  "${read[@]}" -Xclang -ast-dump=json -Xclang -ast-dump-filter=Orvane4_4 "$work/headers.cpp" > "$work/control.json" &
  local control=$!
  "${read[@]}" -Xclang -ast-dump=json -Xclang -ast-dump-filter=platform "$work/headers.cpp" > "$work/platform.json"
  wait "$control"
  jq -r -f abi/interface.jq "$work/control.json" "$work/platform.json" > "$work/lines"
  # The size and alignment of each public class, as clang lays it out for this machine;
  # its line follows the class's own.
  sed -n 's/^[^\t]*\t\(class\|struct\) \([A-Za-z_0-9:]*\).*/\2/p' "$work/lines" > "$work/classes"
  { cat "$work/headers.cpp"
    sed 's/.*/static_assert(sizeof(&) > 0);/' "$work/classes"
  } > "$work/sizes.cpp"
  "${read[@]}" -Xclang -fdump-record-layouts-simple "$work/sizes.cpp" |
    awk 'FNR == NR { wanted[$0] = 1; next }
         /^Type: (class|struct) / { name = ($3 in wanted) ? $3 : "" }
         name && /^  Size:/ { size = substr($1, 6) / 8 }
         name && /^  Alignment:/ { printf "%s \tsize %s: %d bytes, aligned to %d\n", name, name, size, substr($1, 11) / 8; name = "" }' \
      "$work/classes" - >> "$work/lines"
  LC_ALL=C sort -t "$(printf '\t')" -k1,1 -k2,2 -u "$work/lines" | cut -f2 > "$1"
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ "${1:-}" = "--update" ]; then
  if [ ! -f "$baseline" ]; then
    represent "$lib" "$work/built.abi"
    gzip -9n < "$work/built.abi" > "$baseline"
    echo "abi: wrote $baseline"
  fi
  if [ ! -f "$interface" ]; then
    list_interface "$interface"
    echo "abi: wrote $interface"
  fi
  exit 0
fi
for kept in "$baseline" "$interface"; do
  if [ ! -f "$kept" ]; then
    echo "abi: no baseline for SOVERSION $soversion ($kept): a new SOVERSION brings its own (scripts/abi.sh --update)" >&2
    exit 1
  fi
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1 &&
     [ "$(git log --format=%H -- "$kept" | wc -l)" -gt 1 ]; then
    echo "abi: $kept was rewritten after it was added; a break takes a new SOVERSION and new baselines" >&2
    exit 1
  fi
done

# The headers: every line of the baseline's list still stands.
list_interface "$work/interface.txt"
LC_ALL=C sort "$interface" > "$work/kept.sorted"
LC_ALL=C sort "$work/interface.txt" > "$work/declared.sorted"
LC_ALL=C comm -23 "$work/kept.sorted" "$work/declared.sorted" > "$work/lost"
if [ -s "$work/lost" ]; then
  {
    echo "abi: what the installed headers declared in $interface and declare no longer as it stands there:"
    sed 's/^/  - /' "$work/lost"
    echo "abi: and what they declare in its place or besides:"
    LC_ALL=C comm -13 "$work/kept.sorted" "$work/declared.sorted" | sed 's/^/  + /'
    echo "abi: the installed headers break the interface of SOVERSION $soversion;" \
         "raise ORVANE_SOVERSION (control/CMakeLists.txt) and write the new SOVERSION's baselines (scripts/abi.sh --update) in the same commit"
  } >&2
  exit 1
fi

represent "$lib" "$work/built.abi"
gzip -dc "$baseline" > "$work/baseline.abi"
# Everything but an addition is a break: abidiff leaves additions out of what it reports
# and of its status, which is then a bit field (1 an error, 2 a usage error, 4 a change,
# 8 an incompatible one).
status=0
abidiff --no-added-syms --suppressions "$suppressions" "$work/baseline.abi" "$work/built.abi" > "$work/report" || status=$?
if [ "$status" -ne 0 ]; then
  cat "$work/report" >&2
  if (( status & 12 )); then
    echo "abi: the library's binary interface breaks that of SOVERSION $soversion ($baseline);" \
         "raise ORVANE_SOVERSION (control/CMakeLists.txt) and write the new SOVERSION's baseline (scripts/abi.sh --update) in the same commit" >&2
  fi
  exit 1
fi
# What was added, for the record.
abidiff --suppressions "$suppressions" "$work/baseline.abi" "$work/built.abi" > "$work/report" || true
LC_ALL=C comm -13 "$work/kept.sorted" "$work/declared.sorted" > "$work/added"
if grep -q '[1-9][0-9]* Added' "$work/report" || [ -s "$work/added" ]; then
  cat "$work/report"
  if [ -s "$work/added" ]; then
    echo "Declared by the installed headers besides $interface:"
    sed 's/^/  + /' "$work/added"
  fi
  echo "abi: additions only: the interface of SOVERSION $soversion holds"
else
  echo "abi: the interface of SOVERSION $soversion holds"
fi
