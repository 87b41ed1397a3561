#!/usr/bin/env bash
# Fails, naming the files, when a C++ file of the tree differs from what .clang-format makes of it.
set -euo pipefail
cd "$(dirname "$0")/.."
unformatted=$(git ls-files -z '*.h' '*.cpp' | xargs -0 -P "$(nproc)" -n 50 clang-format --dry-run 2>&1 |
  sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' | sort -u)
if [ -n "$unformatted" ]; then
  echo "not formatted (clang-format -i these files):" >&2
  echo "$unformatted" | sed 's/^/  /' >&2
  exit 1
fi
