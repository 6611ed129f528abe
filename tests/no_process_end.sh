#!/bin/sh
# Only the driver ends the interactive program: the folders given (the
# console and the screens) hand the end of input and a back-out back as
# values, and none of their sources ends the process by an exit call.
# (Ctrl-C ends it by its own signal, which this does not look for.)
# usage: no_process_end.sh SOURCE_DIR FOLDER...
source_dir=$1
shift
status=0
for folder in "$@"; do
  # A call of exit, _exit, _Exit or quick_exit, with or without std::;
  # atexit (the registration of a handler) is no such call.
  if found=$(grep -nE '(^|[^A-Za-z0-9_])(std::)?(exit|_exit|_Exit|quick_exit)[[:space:]]*\(' \
      "$source_dir/$folder"/*.cpp "$source_dir/$folder"/*.h); then
    printf '%s ends the process; only the driver may:\n%s\n' "$folder" "$found"
    status=1
  fi
done
exit $status
