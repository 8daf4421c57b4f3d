#!/usr/bin/env bash
# Starts a throw-away PostgreSQL cluster for the tests on 127.0.0.1:$PORT and prints the
# connection for ZELVORI_TEST_PG. Usage: pg-test-cluster.sh start|stop [dir]
set -euo pipefail
cmd="${1:-start}"
dir="${2:-/tmp/zelvori-pg-test}"
port="${ZELVORI_TEST_PG_PORT:-55432}"
bin="$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -1)"
owner="postgres"

run_as_owner() {
    if [ "$(id -un)" = "$owner" ]; then "$@"; else su "$owner" -s /bin/bash -c "$(printf '%q ' "$@")"; fi
}

case "$cmd" in
start)
    if [ "$(id -u)" -ne 0 ]; then owner="$(id -un)"; fi
    if [ ! -f "$dir/PG_VERSION" ]; then
        mkdir -p "$dir"
        chown "$owner" "$dir"
        pwfile="$(mktemp)"
        echo "zelvori" >"$pwfile"
        chown "$owner" "$pwfile"
        run_as_owner "$bin/initdb" -D "$dir" -U zelvori --pwfile="$pwfile" -A scram-sha-256 \
            -E UTF8 --locale=C >/dev/null
        rm -f "$pwfile"
    fi
    if ! run_as_owner "$bin/pg_ctl" -D "$dir" status >/dev/null 2>&1; then
        run_as_owner "$bin/pg_ctl" -D "$dir" -l "$dir/server.log" -w start \
            -o "-p $port -k /tmp -c listen_addresses=127.0.0.1 -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=200" >/dev/null
    fi
    echo "host=127.0.0.1 port=$port user=zelvori password=zelvori"
    ;;
stop)
    [ -f "$dir/PG_VERSION" ] && run_as_owner "$bin/pg_ctl" -D "$dir" -m fast stop >/dev/null || true
    ;;
esac
