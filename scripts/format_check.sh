#!/usr/bin/env bash
# Lists every file clang-format would change and fails if there is one.
# Usage: format_check.sh CLANG_FORMAT FILE...
set -uo pipefail
clang_format=$1
shift
unformatted=()
for file in "$@"; do
  "$clang_format" --dry-run -Werror "$file" >/dev/null 2>&1 || unformatted+=("$file")
done
if [ ${#unformatted[@]} -eq 0 ]; then
  echo "format-check: $# files as .clang-format has them"
  exit 0
fi
echo "format-check: ${#unformatted[@]} of $# files differ from .clang-format (make format rewrites them):"
printf '  %s\n' "${unformatted[@]}"
exit 1
