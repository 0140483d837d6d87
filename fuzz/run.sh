#!/bin/bash
# Fuzzes one target (or all) for the given number of seconds each:
#   fuzz/run.sh fuzz_xmlreader 600
#   fuzz/run.sh all 60 [further libFuzzer options]
# Builds with clang, libFuzzer and the address and undefined-behaviour sanitizers in
# build-fuzz/. New inputs gather in build-fuzz/corpus/<target>/ (seeded from
# fuzz/corpus/<target>/); a crash leaves its input in build-fuzz/artifacts/<target>/.
# Keep each crash input in fuzz/regressions/<target>/ once it is fixed: the normal build
# runs them as the test regress_<target>.
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$repo/build-fuzz"
if [ $# -lt 2 ]; then
  echo "usage: $0 <target|all> <seconds> [libFuzzer options]" >&2
  exit 2
fi
target="$1"
seconds="$2"
shift 2

if ! command -v clang++ >/dev/null; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq clang
fi

if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DTUMO_FUZZ=ON
fi

if [ "$target" = all ]; then
  targets=$(sed -n 's/^tumo_fuzz_target(\([a-z0-9_]*\).*/\1/p' "$repo/fuzz/CMakeLists.txt")
else
  targets="$target"
fi
# shellcheck disable=SC2086
cmake --build "$build" --parallel 4 --target $targets

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}"
# What fontconfig keeps until the process ends is no leak of ours (targets with fonts).
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$repo/fuzz/leaks.supp}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
status=0
for t in $targets; do
  mkdir -p "$build/corpus/$t" "$build/artifacts/$t" "$repo/fuzz/corpus/$t"
  echo "== $t for ${seconds}s"
  bounds=(-timeout=20 -rss_limit_mb=2048)
  if [ "$t" = fuzz_imagereader ]; then
    # The program decodes pictures in its worker, whose bounds on time and memory end a
    # costly one by construction: here, an input beyond them (ten times the worker's
    # processor time; what the sanitizers leave of its memory) is passed over, as libFuzzer
    # does in fork mode, and a crash is still reported.
    bounds=(-fork=1 -ignore_timeouts=1 -ignore_ooms=1 -timeout=20 -rss_limit_mb=2048)
  fi
  "$build/fuzz/$t" "$build/corpus/$t" "$repo/fuzz/corpus/$t" \
    -max_total_time="$seconds" "${bounds[@]}" -max_len=65536 \
    -artifact_prefix="$build/artifacts/$t/" -print_final_stats=1 "$@" || status=$?
done
exit $status
