#!/usr/bin/env bash
# A throwaway server must leave the shared temporary folder alone: a MariaDB
# server deletes every "#sql" file in its temporary folder when it starts,
# and those may be the temporary tables of another server's installation
# running at the same moment (two CTest fixtures in parallel).
#   mariadb_server_tmp_test.sh SERVER_SCRIPT
set -euo pipefail
# shellcheck source=scripts/lib/mariadb-server.sh
. "$1"
shared=$(mktemp -d)
trap 'mariadb_server_stop "$shared/server" >/dev/null 2>&1 || true; rm -rf "$shared"' EXIT

# What another server's installation has open at that moment.
decoys=("#sql-temptable-1d60-1-3.MAI" "#sql-temptable-1d60-1-3.MAD")
for f in "${decoys[@]}"; do echo busy >"$shared/$f"; done

TMPDIR="$shared" mariadb_server_start "$shared/server"
TMPDIR="$shared" mariadb_server_stop "$shared/server"

for f in "${decoys[@]}"; do
  if [ ! -f "$shared/$f" ]; then
    echo "mariadb_server_tmp_test: the server removed $f from the shared temporary folder" >&2
    exit 1
  fi
done
echo "mariadb_server_tmp_test: the shared temporary folder kept its files"
