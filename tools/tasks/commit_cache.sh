#!/bin/bash
# Commits the sealed engine-cache chunks (new files only; sealed chunks are never
# rewritten). With --loop MINUTES it repeats until killed.
cd "$(dirname "$0")/../.." || exit 1
once() {
  local files
  files=$(git ls-files --others --exclude-standard -- tools/tasks/cache | grep '\.jsonl\.gz$')
  [ -z "$files" ] && return 0
  for try in 1 2 3 4 5 6 7 8 9 10; do
    if [ -e .git/index.lock ]; then sleep 3; continue; fi
    # shellcheck disable=SC2086
    git add -- $files && git commit -q -m "Task tools: engine cache ($(echo "$files" | wc -l) chunks)" -- $files && return 0
    sleep 3
  done
  echo "commit failed" >&2
}
if [ "$1" = "--loop" ]; then
  while true; do once; sleep $(( ${2:-20} * 60 )); done
else
  once
fi
