#!/usr/bin/env sh
# In a git checkout, the build trees and the files the program writes when
# it is run there are ignored, and the example configurations are not.
#
# usage: checkout_ignores.sh GIT SOURCE_DIR
git=$1
cd "$2" || exit 2
status=0
for path in LAST.CFG LAST.PDD PUMP1.CFG PUMP1.PDD .LAST.CFG.a1B2c3 .PUMP1.PDD.Zz9yX8 .LAST.LCK \
  run/LAST.CFG build/kirnov build-asan/kirnov; do
  "$git" check-ignore -q "$path" || { echo "not ignored: $path"; status=1; }
done
for path in examples/MIXED.CFG examples/FRICTION.CFG tests/scenarios/new.scn; do
  if "$git" check-ignore -q "$path"; then echo "ignored: $path"; status=1; fi
done
exit $status
