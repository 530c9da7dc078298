# Sourced by the set-up commands. The embedded engine keeps its lock files in
# /tmp/firebird, which the Firebird packages leave to the firebird group. A user
# outside it gets a folder of the user's own; every process started afterwards
# inherits it, so all that open the same databases share one lock table.
if [ "$(id -u)" -ne 0 ] && [ -z "${FIREBIRD_LOCK:-}" ] && [ ! -w /tmp/firebird ]; then
  export FIREBIRD_LOCK="${XDG_RUNTIME_DIR:-$HOME/.cache}/pravolt2019-firebird"
  mkdir -p "$FIREBIRD_LOCK"
fi
