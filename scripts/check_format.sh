#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what clang-format (the repo's .clang-format) would write.
# With --fix it rewrites them instead.
set -euo pipefail
cd "$(dirname "$0")/.."
fmt=${CLANG_FORMAT:-clang-format}
if ! command -v "$fmt" >/dev/null; then
    echo "check_format: $fmt not found (apt-get install clang-format)" >&2
    exit 1
fi
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
    printf '%s\0' "${files[@]}" | xargs -0 -P"$(nproc)" -n 20 "$fmt" -i
    exit 0
fi
bad=$(printf '%s\0' "${files[@]}" | xargs -0 -P"$(nproc)" -n 1 sh -c \
    '"$0" --dry-run -Werror "$1" >/dev/null 2>&1 || echo "$1"' "$fmt" | sort)
if [ -n "$bad" ]; then
    echo "Not formatted (run scripts/check_format.sh --fix):"
    echo "$bad" | sed 's/^/  /'
    exit 1
fi
echo "check_format: $(echo "${#files[@]}") files formatted"
