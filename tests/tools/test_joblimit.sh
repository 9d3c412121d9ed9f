#!/usr/bin/env bash
# Both commands take the job limit from VEXTON_JOBS: with stand-ins for cmake
# and ctest (and for the programs tools/run.sh starts), every build and test
# run they start uses it.
set -euo pipefail
src="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/top/tools" "$tmp/top/build/tools" "$tmp/top/build/app" "$tmp/bin"
cp "$src/tools/test.sh" "$src/tools/run.sh" "$tmp/top/tools/"
printf '#!/bin/sh\nexit 0\n' >"$tmp/top/tools/deps.sh"
printf '#!/bin/sh\nmkdir -p "$1"\n' >"$tmp/top/build/tools/vx_demodata"
printf '#!/bin/sh\nexit 0\n' >"$tmp/top/build/app/vexton"
# The stand-ins write each call into calls.log.
cat >"$tmp/bin/cmake" <<STUB
#!/bin/bash
echo "cmake \$*" >>"$tmp/calls.log"
if [ "\$1" = "-S" ]; then mkdir -p "\$4"; fi
exit 0
STUB
cat >"$tmp/bin/ctest" <<STUB
#!/bin/bash
echo "ctest \$*" >>"$tmp/calls.log"
echo "100% tests passed, 0 tests failed out of 1"
STUB
printf '#!/bin/sh\nexit 0\n' >"$tmp/bin/clang"
cp "$tmp/bin/clang" "$tmp/bin/clang++"
chmod +x "$tmp/bin/"* "$tmp/top/tools/"* "$tmp/top/build/tools/"* "$tmp/top/build/app/"*

fail() { echo "FAIL: $1"; cat "$tmp/calls.log"; exit 1; }
for command in test.sh run.sh; do
  rm -f "$tmp/calls.log"
  PATH="$tmp/bin:$PATH" VEXTON_JOBS=2 "$tmp/top/tools/$command" >/dev/null 2>&1 ||
    fail "$command failed"
  builds="$(grep -c -- '--build' "$tmp/calls.log" || true)"
  [ "$builds" -gt 0 ] || fail "$command built nothing"
  [ "$(grep -- '--build' "$tmp/calls.log" | grep -c -- '-j 2\b' || true)" -eq "$builds" ] ||
    fail "$command builds with another job limit than VEXTON_JOBS=2"
  if [ "$command" = test.sh ]; then
    [ "$(grep '^ctest' "$tmp/calls.log" | grep -vc -- '-j 2\b' || true)" -eq 0 ] ||
      fail "test.sh runs the tests with another job limit than VEXTON_JOBS=2"
  fi
done
echo "ok"
