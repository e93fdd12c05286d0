# shellcheck shell=bash
# A throwaway MariaDB server on 127.0.0.1 with its own data folder and a
# free port, for the tests, the benchmarks and the Windows flight. Sourced
# for its functions, or run as a command (the tests' fixture):
#   bash scripts/lib/mariadb-server.sh start|stop|halt|resume DIR
#
#   mariadb_server_start DIR    initialise, start, create the accounts
#   mariadb_server_stop DIR     shut it down and remove DIR
#   mariadb_server_halt DIR     shut it down, keeping the data
#   mariadb_server_resume DIR   start a halted server again on its port
#   mariadb_server_sql DIR [ARGS...]       the mariadb client as root
#   mariadb_server_demo_tours DIR DATABASE  a fresh database with the demo
#                               tours; prints the program's URL for it
# Users find the port and the accounts in DIR/env. When the server does not
# start, its log goes to standard error (CTest shows it with the failure).
#
# The server speaks TLS with a certificate for the host name "localhost"
# (and no other name or address), signed by a test CA made for it with
# openssl in DIR/tls; DIR/env names the CA's file (tls_ca), a second CA
# that signed nothing of the server's (tls_other_ca) and the host name
# (tls_host). Clients that do not ask for TLS connect in plain text.
#
# Each server keeps its temporary tables in DIR/tmp: a starting server
# deletes every "#sql" file in its temporary folder, so in a shared /tmp one
# server's start would remove the tables another's installation is using.

mariadb_server_top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

mariadb_server_sql() {  # mariadb_server_sql DIR [ARGS...]
  local dir=$1
  shift
  mariadb --no-defaults --socket="$dir/sock" -uroot "$@"
}

mariadb_server_port() {  # mariadb_server_port DIR
  sed -n 's/^port=//p' "$1/env"
}

# Says why the server is not there, with the log that tells, and fails.
mariadb_server_fail() {  # mariadb_server_fail MESSAGE LOG
  echo "mariadb-server: $1; $2:" >&2
  cat "$2" >&2 || true
  return 1
}

mariadb_server_stop() {  # mariadb_server_stop DIR
  local dir=$1 pid
  if [ -S "$dir/sock" ]; then
    mariadb-admin --no-defaults --socket="$dir/sock" -uroot shutdown 2>/dev/null || true
  fi
  if [ -f "$dir/pid" ]; then
    pid=$(cat "$dir/pid")
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill "$pid" 2>/dev/null || true
  fi
  rm -rf "$dir"
}

# A port nobody answers on; the server's start still fails cleanly if
# another process takes it in between, and then the next port is tried.
mariadb_server_free_port() {
  local p
  while :; do
    p=$((20000 + RANDOM % 30000))
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$p") 2>/dev/null; then
      echo "$p"
      return
    fi
  done
}

# A CA of the server's own, its certificate for "localhost" and a second CA,
# in DIR/tls. EC keys: made in milliseconds, where RSA keys take a while.
mariadb_server_tls() {  # mariadb_server_tls DIR
  local tls=$1/tls key=(-newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes)
  mkdir -p "$tls" || return 1
  {
    openssl req -x509 "${key[@]}" -days 30 -subj "/CN=Aerotrace test CA" \
      -keyout "$tls/ca-key.pem" -out "$tls/ca.pem" &&
      openssl req -x509 "${key[@]}" -days 30 -subj "/CN=Aerotrace other test CA" \
        -keyout "$tls/other-ca-key.pem" -out "$tls/other-ca.pem" &&
      openssl req "${key[@]}" -subj "/CN=localhost" -keyout "$tls/server-key.pem" \
        -out "$tls/server.csr" &&
      printf '%s\n' "subjectAltName=DNS:localhost" "basicConstraints=CA:FALSE" \
        "keyUsage=digitalSignature" "extendedKeyUsage=serverAuth" >"$tls/server.ext" &&
      openssl x509 -req -in "$tls/server.csr" -CA "$tls/ca.pem" -CAkey "$tls/ca-key.pem" \
        -CAcreateserial -days 30 -extfile "$tls/server.ext" -out "$tls/server-cert.pem"
  } >"$tls/openssl.log" 2>&1 ||
    { mariadb_server_fail "the test certificates could not be made" "$tls/openssl.log"; return 1; }
}

# Starts the server of DIR on PORT and waits until it answers; fails if it
# does not come up.
mariadb_server_run() {  # mariadb_server_run DIR PORT
  local dir=$1 server
  mariadbd --no-defaults --user=root --datadir="$dir/data" --tmpdir="$dir/tmp" \
    --socket="$dir/sock" --port="$2" --bind-address=127.0.0.1 --pid-file="$dir/pid" \
    --log-error="$dir/err.log" --skip-name-resolve --innodb-buffer-pool-size=64M \
    --innodb-flush-log-at-trx-commit=0 --innodb-doublewrite=0 --skip-log-bin \
    --sql-mode=STRICT_ALL_TABLES --ssl-ca="$dir/tls/ca.pem" \
    --ssl-cert="$dir/tls/server-cert.pem" --ssl-key="$dir/tls/server-key.pem" \
    </dev/null >/dev/null 2>&1 &
  server=$!
  for _ in $(seq 300); do
    if mariadb-admin --no-defaults --socket="$dir/sock" -uroot ping >/dev/null 2>&1; then
      return 0
    fi
    kill -0 "$server" 2>/dev/null || break
    sleep 0.1
  done
  kill "$server" 2>/dev/null || true
  wait "$server" 2>/dev/null || true
  return 1
}

mariadb_server_halt() {  # mariadb_server_halt DIR
  local dir=$1 pid
  mariadb-admin --no-defaults --socket="$dir/sock" -uroot shutdown || return 1
  pid=$(cat "$dir/pid" 2>/dev/null || true)
  [ -n "$pid" ] || return 0
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
}

mariadb_server_resume() {  # mariadb_server_resume DIR
  mariadb_server_run "$1" "$(mariadb_server_port "$1")" ||
    mariadb_server_fail "the server did not start again" "$1/err.log"
}

mariadb_server_start() {  # mariadb_server_start DIR
  local dir=$1 port started=false
  mariadb_server_stop "$dir"
  mkdir -p "$dir/tmp" || return 1
  mariadb-install-db --no-defaults --datadir="$dir/data" --tmpdir="$dir/tmp" --user=root \
    --auth-root-authentication-method=normal --skip-test-db >"$dir/install.log" 2>&1 ||
    { mariadb_server_fail "the data folder could not be made" "$dir/install.log"; return 1; }
  mariadb_server_tls "$dir" || return 1
  for _ in 1 2 3 4 5; do
    port=$(mariadb_server_free_port)
    if mariadb_server_run "$dir" "$port"; then
      started=true
      break
    fi
  done
  $started || { mariadb_server_fail "the server did not start" "$dir/err.log"; return 1; }

  # The tests' own administrator creates a database per test case; the
  # program's account gets its rights from the grant script, per database.
  mariadb_server_sql "$dir" <<SQL || return 1
CREATE USER 'aerotrace_admin'@'%' IDENTIFIED BY 'admin-pw';
GRANT ALL PRIVILEGES ON *.* TO 'aerotrace_admin'@'%' WITH GRANT OPTION;
CREATE USER 'aerotrace'@'%' IDENTIFIED BY 'app-pw';
SQL
  cat >"$dir/env" <<ENV
port=$port
admin_user=aerotrace_admin
admin_password=admin-pw
app_user=aerotrace
app_password=app-pw
tls_ca=$(cd "$dir" && pwd)/tls/ca.pem
tls_other_ca=$(cd "$dir" && pwd)/tls/other-ca.pem
tls_host=localhost
ENV
}

# The demo tours in a database of their own, read by the program's account
# under the grant script, as the program's tours database.
mariadb_server_demo_tours() {  # mariadb_server_demo_tours DIR DATABASE
  local dir=$1 db=$2 sql=$mariadb_server_top/sql
  mariadb_server_sql "$dir" -e "DROP DATABASE IF EXISTS $db; CREATE DATABASE $db CHARACTER SET latin1" ||
    return 1
  cat "$sql/mysql/schema.sql" "$sql/mysql/grants.sql" "$sql/seed/demo.sql" |
    mariadb_server_sql "$dir" "$db" || return 1
  echo "mysql://aerotrace:app-pw@127.0.0.1:$(mariadb_server_port "$dir")/$db"
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -euo pipefail
  case "${1:-}" in
    start | stop | halt | resume)
      [ $# -eq 2 ] || { echo "usage: $0 $1 DIR" >&2; exit 2; }
      "mariadb_server_$1" "$2"
      ;;
    *) echo "usage: $0 start|stop|halt|resume DIR" >&2; exit 2 ;;
  esac
fi
