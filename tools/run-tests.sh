#!/usr/bin/env bash
# Installs what is missing, builds, starts a local PostgreSQL and runs every test on SQLite and
# on PostgreSQL. Extra arguments go to ctest. With ZELVORI_TESTS_BUILT=1 the caller (CI) has
# installed and built already, and only the tests run.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${ZELVORI_BUILD_DIR:-$root/build}"

if [ "${ZELVORI_TESTS_BUILT:-0}" != 1 ]; then
    "$root/tools/ensure-packages.sh"
    "$root/tools/build.sh"
fi

pgdir="${ZELVORI_TEST_PG_DIR:-/tmp/zelvori-pg-test-${ZELVORI_TEST_PG_PORT:-55432}}"
export ZELVORI_TEST_PG="$("$root/tools/pg-test-cluster.sh" start "$pgdir")"
trap '"$root/tools/pg-test-cluster.sh" stop "$pgdir"' EXIT

# A fresh template each run: the schema may have changed since the last one.
rm -rf "$build/tests/template"
PGPASSWORD=zelvori psql -h 127.0.0.1 -p "${ZELVORI_TEST_PG_PORT:-55432}" -U zelvori -d postgres -qtA \
    -c "SELECT format('DROP DATABASE %I WITH (FORCE);', datname) FROM pg_database WHERE datname LIKE 'zelvori%tpl' OR datname LIKE 'zt\_%'" \
    | PGPASSWORD=zelvori psql -h 127.0.0.1 -p "${ZELVORI_TEST_PG_PORT:-55432}" -U zelvori -d postgres -q >/dev/null

cd "$build"
ctest --output-on-failure -j "$(nproc)" "$@"
