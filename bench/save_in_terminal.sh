#!/usr/bin/env bash
# The save into a running target as a user waits for it: the built program in tmux (80 x 25),
# the block saved into a running program of 16 to 256 MiB, and into one that holds nothing
# beyond the program and its block ("0 MiB": what the frames and reading the screen cost).
# "check" is the time from the Enter to the save's wait box (the check reads the file once),
# "save" from that box to its end, each less its fixed one-second wait box, and "total" the
# two together: from the key to the frame after the save, what the user waits for beyond the
# boxes' fixed seconds. Beside it, in the same run, `cp` and `sync` of the same file; "ratio"
# is total over that, "save/cp" the save alone over it. Medians of RUNS runs (5 unless told).
#
#   [RUNS=n] bench/save_in_terminal.sh [build-dir]   (build/release unless told; build it first)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../build/release}"
program_dir="$(cd "$build/bin" && pwd)"
work="$(mktemp -d /var/tmp/kal_save_term_XXXXXX)"
socket="kal-save-bench-$$"
runs="${RUNS:-5}"
busy=
trap 'tmux -L "$socket" kill-server 2>/dev/null || true; [ -z "$busy" ] || kill "$busy" 2>/dev/null || true; rm -rf "$work"' EXIT

now() { date +%s.%N; }
median() { sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }
shows() { tmux -L "$socket" capture-pane -p -t kal | grep -q "$1"; }

cp -r "$program_dir/." "$work/"
# Not the first start: no manual opens by itself.
printf '\000' | dd of="$work/KALIDORO.ZEB" bs=1 seek=0 conv=notrunc status=none

printf '%-10s %11s %11s %12s %15s %7s %9s\n' target "check (ms)" "save (ms)" "total (ms)" \
  "cp+fsync (ms)" ratio "save/cp"
for mib in 0 16 32 64 128 256; do
  checks=()
  saves=()
  totals=()
  copies=()
  for _ in $(seq "$runs"); do
    target="$work/BUSY.EXE"
    { cat /bin/sleep; head -c $((mib << 20)) /dev/urandom; printf 'KALIDORO'; printf '@%.0s' $(seq 45); } > "$target"
    chmod 755 "$target"
    sync -- "$target"  # its own write-back is no part of either measure
    "$target" 600 & busy=$!
    start=$(now); cp -- "$target" "$work/COPY" && sync -- "$work/COPY"; copies+=("$(echo "($(now) - $start) * 1000" | bc)")
    rm -f "$work/COPY"

    tmux -L "$socket" -f /dev/null new-session -d -s kal -x 80 -y 25 \
      "cd '$work' && env TERM=xterm-256color KAL_PRINTER=/dev/null ./KALIDORO.EXE"
    until shows INSTALL; do sleep 0.01; done
    tmux -L "$socket" send-keys -t kal i s
    until shows "BITTE EINGEBEN"; do sleep 0.01; done
    for _ in $(seq 66); do tmux -L "$socket" send-keys -t kal DC; done
    tmux -L "$socket" send-keys -t kal -l "BUSY"
    start=$(now)
    tmux -L "$socket" send-keys -t kal Enter
    until shows "ich speichere"; do sleep 0.002; done
    shown=$(now)
    while shows "ich speichere"; do sleep 0.002; done
    gone=$(now)
    checks+=("$(echo "($shown - $start - 1) * 1000" | bc)")
    saves+=("$(echo "($gone - $shown - 1) * 1000" | bc)")
    totals+=("$(echo "($gone - $start - 2) * 1000" | bc)")
    tmux -L "$socket" kill-server
    kill "$busy"; wait "$busy" 2>/dev/null || true
    busy=
    rm -f "$target"
  done
  check=$(printf '%s\n' "${checks[@]}" | median)
  save=$(printf '%s\n' "${saves[@]}" | median)
  total=$(printf '%s\n' "${totals[@]}" | median)
  copy=$(printf '%s\n' "${copies[@]}" | median)
  printf '%-10s %11.0f %11.0f %12.0f %15.0f %6.2fx %8.2fx\n' "$mib MiB" "$check" "$save" "$total" \
    "$copy" "$(echo "$total / $copy" | bc -l)" "$(echo "$save / $copy" | bc -l)"
done
