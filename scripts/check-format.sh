#!/usr/bin/env bash
# Fails when a C++ source under ROOT (default: the project) is not laid out
# as .clang-format says; `clang-format -i FILE` lays it out.
set -euo pipefail

root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"
mapfile -d '' files < <(find src tests bench \( -name '*.cpp' -o -name '*.h' -o -name '*.h.in' \) -print0 | sort -z)
((${#files[@]} > 0)) || { echo "check-format: no sources under $root" >&2; exit 1; }
clang-format --dry-run --Werror "${files[@]}"
