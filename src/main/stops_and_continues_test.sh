#!/bin/sh
# The app stopped from the terminal pauses and stops its process; continued, it runs to its end
# and exits cleanly. Every wait polls for what it waits for, each with a bound of its own.
app=$1 data=$2 config=$3
out=$(mktemp) || exit 1
trap 'rm -f "$out"' EXIT

"$app" --frames 300 --data-dir "$data" --config "$config" >"$out" 2>&1 &
pid=$!

# Polls `$1` every 50 ms, at most 30 s; fails with `$2`.
wait_for() {
  tries=0
  until eval "$1"; do
    tries=$((tries + 1))
    if [ $tries -gt 600 ]; then
      echo "$2"
      cat "$out"
      kill -KILL $pid 2>/dev/null
      exit 1
    fi
    sleep 0.05
  done
}

# The start line comes once the app runs its frames.
wait_for 'grep -q "^dobon: running" "$out"' "the app never started"
kill -TSTP $pid
wait_for '[ "$(cut -d" " -f3 /proc/$pid/stat 2>/dev/null)" = T ]' "the process never stopped"
kill -CONT $pid
wait $pid
