#!/usr/bin/env bash
# Compares the binary interface of the built control library (build/, or BUILD_DIR)
# with the baseline kept for its SOVERSION, abi/libOrvane4_4.so.<SOVERSION>.abi.gz, and
# fails on a change that breaks it: a public class that changes its size or layout, a
# function or variable that is removed or changes its type. An addition passes.
# A break is made good only by a new SOVERSION (control/CMakeLists.txt) with its own
# baseline, written in the same commit: `bash scripts/abi.sh --update` writes the
# baseline of the built library's SOVERSION. A baseline is written once, with its
# SOVERSION, and never rewritten (where the tree is a git checkout, this is checked).
# The shared library's own few files carry the public types in debug information in a
# GCC Release build (ORVANE_ABI_DEBUG_FLAGS in the top CMakeLists.txt); the functions
# of the floors are compared by their symbols. What counts as the interface (what the
# installed headers declare) is set in abi/orvane4.abignore.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
lib=$(readlink -f "$BUILD_DIR/control/libOrvane4_4.so")
soname=$(readelf -d "$lib" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
soversion=${soname##*.so.}
baseline=abi/libOrvane4_4.so.$soversion.abi.gz
suppressions=abi/orvane4.abignore

# The interface as abidw reads it: file names without folders, so that the
# representation does not depend on where the tree was built.
represent() {
  abidw --load-all-types --short-locs --drop-undefined-syms --no-corpus-path --no-comp-dir-path --no-elf-needed \
    --suppressions "$suppressions" --out-file "$2" "$1"
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ "${1:-}" = "--update" ]; then
  represent "$lib" "$work/built.abi"
  gzip -9n < "$work/built.abi" > "$baseline"
  echo "abi: wrote $baseline"
  exit 0
fi
if [ ! -f "$baseline" ]; then
  echo "abi: no baseline for SOVERSION $soversion ($baseline): a new SOVERSION brings its own (scripts/abi.sh --update)" >&2
  exit 1
fi
if git rev-parse --is-inside-work-tree >/dev/null 2>&1 &&
   [ "$(git log --format=%H -- "$baseline" | wc -l)" -gt 1 ]; then
  echo "abi: $baseline was rewritten after it was added; a break takes a new SOVERSION and a new baseline" >&2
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
if grep -q '[1-9][0-9]* Added' "$work/report"; then
  cat "$work/report"
  echo "abi: additions only: the interface of SOVERSION $soversion holds"
else
  echo "abi: the interface of SOVERSION $soversion holds"
fi
