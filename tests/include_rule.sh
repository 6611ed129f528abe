#!/bin/sh
# A library sees only its own folder and those of the libraries it links.
# usage: include_rule.sh COMPILER INCLUDE_DIRS ALLOWED FORBIDDEN...
# INCLUDE_DIRS is the library's include path as CMake gives it (a list
# separated by ';'). ALLOWED must compile with it; each FORBIDDEN header,
# from a folder the library does not link, must not be found.
compiler=$1
dirs=$2
allowed=$3
shift 3

probe() {
  (
    IFS=';'
    set --
    for dir in $dirs; do set -- "$@" "-I$dir"; done
    printf '#include "%s"\n' "$header" | "$compiler" -std=c++20 -fsyntax-only -x c++ "$@" -
  )
}

header=$allowed
if ! out=$(probe 2>&1); then
  printf 'include rule: %s does not compile with the library'"'"'s own path:\n%s\n' "$allowed" "$out"
  exit 1
fi
status=0
for header in "$@"; do
  if out=$(probe 2>&1); then
    echo "include rule: $header compiles, though its folder is not linked"
    status=1
  elif ! printf '%s' "$out" | grep -q 'No such file'; then
    printf 'include rule: %s failed for another reason:\n%s\n' "$header" "$out"
    status=1
  fi
done
exit $status
