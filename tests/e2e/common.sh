# Shared by the end-to-end checks: $BRELLOQ is the command under test; each check runs in a
# fresh scratch folder that is removed afterwards.
set -euo pipefail
BRELLOQ=${BRELLOQ:?the path of the brelloq command}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"

# The trace format checker lives in the shared folder beside the checkout, when there is one.
lint_trace() {
  local lint
  for lint in "${TRACE_LINT:-}" "$(dirname "$BRELLOQ_SOURCE_DIR")/shared/tools/trace-lint"; do
    if [[ -n "$lint" && -x "$lint" ]]; then
      "$lint" "$@"
      return
    fi
  done
}

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

expect_line() {  # FILE PATTERN DESCRIPTION
  grep -q -- "$2" "$1" || fail "$3 (no line matching $2 in $1)"
}
