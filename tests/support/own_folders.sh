#!/bin/sh
# own_folders.sh FOLDER COMMAND [ARGUMENT...]: runs COMMAND, and every process it starts, on a home,
# configuration, data, cache, runtime and temporary folder inside FOLDER, emptied first. A test
# run then never changes the preferences of the person who runs it, leaves nothing in the
# system's temporary folder, and finds nothing an earlier run left behind.
set -eu
root=$1
shift
case $root in
/?*) ;;
*)
    echo "own_folders.sh: the test's folder must be an absolute path, not '$root'" >&2
    exit 2
    ;;
esac
rm -rf "$root"
mkdir -p "$root/home/.config" "$root/home/.local/share" "$root/home/.cache" "$root/runtime" \
    "$root/tmp"
# Qt and other libraries refuse a runtime folder that others can read.
chmod 700 "$root/runtime"
HOME=$root/home
XDG_CONFIG_HOME=$HOME/.config
XDG_DATA_HOME=$HOME/.local/share
XDG_CACHE_HOME=$HOME/.cache
XDG_RUNTIME_DIR=$root/runtime
TMPDIR=$root/tmp
export HOME XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_RUNTIME_DIR TMPDIR
exec "$@"
