#!/bin/sh
# `make run` installs and builds only what running the program takes: what
# it would do (make -n) names no package of the tests' list, never adds
# arm64 as a dpkg architecture, builds the run preset, whose tests and
# benchmarks are off, and hands ARGS to the program. `make test` still
# installs every package. Usage: make_run_packages_test.sh SOURCE_DIR
set -u
source_dir=$1
failed=0
packages() { make -s -C "$source_dir" -f Makefile -f - print-$1 <<'EOF_MAKE'
print-%: ; @echo $($*)
EOF_MAKE
}
run_plan=$(make -n -C "$source_dir" run ARGS='--language en')
for package in $(packages TEST_PACKAGES); do
    # Whole words only: a test package may share a prefix with one to run.
    if printf '%s\n' "$run_plan" | grep -q -- "[ =]$package\( \|;\|$\)"; then
        echo "make run names the test package $package"
        failed=1
    fi
done
case $run_plan in *add-architecture*) echo "make run adds a dpkg architecture"; failed=1 ;; esac
case $run_plan in *"--preset run"*) ;; *) echo "make run does not build the run preset"; failed=1 ;; esac
case $run_plan in *"./build/run/zorvantic --language en"*) ;; *) echo "make run does not pass ARGS"; failed=1 ;; esac
test_plan=$(make -n -C "$source_dir" deps)
for package in $(packages RUN_PACKAGES) $(packages TEST_PACKAGES); do
    printf '%s\n' "$test_plan" | grep -q -- " $package\( \|;\|$\)" || { echo "make deps misses $package"; failed=1; }
done
# The run preset leaves the tests and benchmarks out.
grep -A8 '"name": "run"' "$source_dir/CMakePresets.json" | grep -q '"ZORVANTIC_TESTS": "OFF"' ||
    { echo "the run preset builds the tests"; failed=1; }
grep -A8 '"name": "run"' "$source_dir/CMakePresets.json" | grep -q '"ZORVANTIC_BENCH": "OFF"' ||
    { echo "the run preset builds the benchmarks"; failed=1; }
exit $failed
