#!/bin/sh
# run_copy.sh <built file> <copy> [keep-head]: refreshes a file of the program directory the run
# command starts from. The copy is made beside its place and renamed, so that a program running
# from there is never written into and a copy cut short is never left; with keep-head it keeps
# the settings head (the first 12 bytes) of the data file it replaces.
set -eu
built=$1
copy=$2
fresh=$(mktemp "$copy.XXXXXX")
trap 'rm -f "$fresh"' EXIT
cp "$built" "$fresh"
chmod --reference="$built" "$fresh"
if [ "${3-}" = keep-head ] && [ -f "$copy" ] && [ "$(stat -c %s "$copy")" -ge 12 ]; then
  dd if="$copy" of="$fresh" bs=12 count=1 conv=notrunc status=none
fi
mv -f "$fresh" "$copy"
trap - EXIT
