#!/usr/bin/env bash
# Usage: tools/run_fuzzers.sh [SECONDS [BIN_DIR [TARGET...]]]
# Runs every libFuzzer target of the fuzz build (or the TARGETs named) at
# once, each for SECONDS,
# growing a working corpus under build/fuzz/runs/<target>/ from the seeds
# in fuzz/corpus/<target>/ (which are never written), and reports per
# target what it reached. Exits non-zero when any target found a fault; the
# input that shows it is in build/fuzz/runs/<target>/crashes/.
set -u
seconds=${1:-60}
bin_dir=${2:-build/fuzz/fuzz}
runs=build/fuzz/runs
if [ $# -gt 2 ]; then
  shift 2
  targets="$*"
else
  targets=$(cd fuzz && ls -1 *.cpp | sed 's/\.cpp$//')
fi

pids=()
for t in $targets; do
  mkdir -p "$runs/$t/corpus" "$runs/$t/crashes"
  "$bin_dir/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$runs/$t/crashes/" "$runs/$t/corpus" "fuzz/corpus/$t" >"$runs/$t/log" 2>&1 &
  pids+=($!)
done

status=0
failed=""
i=0
for t in $targets; do
  if ! wait "${pids[$i]}"; then status=1; failed="$failed $t"; fi
  i=$((i + 1))
done

printf '%-16s %12s %8s %8s %10s  %s\n' target executions cov ft corpus result
for t in $targets; do
  log="$runs/$t/log"
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  last=$(grep -E '^#[0-9]+.*cov: ' "$log" | tail -1)
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
  corpus=$(sed -n 's/.* corp: \([0-9]*\/[0-9a-zA-Z]*\).*/\1/p' <<<"$last")
  result=ok
  case " $failed " in *" $t "*) result="FAULT: see $log" ;; esac
  printf '%-16s %12s %8s %8s %10s  %s\n' "$t" "${execs:-?}" "${cov:-?}" "${ft:-?}" "${corpus:-?}" "$result"
done
exit $status
