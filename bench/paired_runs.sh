# Sourced by the comparison scripts of bench/: two command lines timed in
# pairs, each pair run in the other order from the last, so a drift in the
# machine's load weighs on both alike.

nanoseconds() { date +%s%N; }
# The run time of a command line, output thrown away, in nanoseconds.
run_time() {
    begin=$(nanoseconds)
    sh -c "$1" >/dev/null
    end=$(nanoseconds)
    echo $((end - begin))
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# paired_runs OURS REFERENCE PAIRS TIMES_FILE prints the median nanoseconds
# of OURS and of REFERENCE, then the medians of the pairs' ratios
# OURS/REFERENCE and REFERENCE/OURS.
paired_runs() {
    : >"$4"
    pair=0
    while [ $pair -lt "$3" ]; do
        if [ $((pair % 2)) -eq 0 ]; then
            a=$(run_time "$1"); b=$(run_time "$2")
        else
            b=$(run_time "$2"); a=$(run_time "$1")
        fi
        echo "$a $b" >>"$4"
        pair=$((pair + 1))
    done
    echo "$(cut -d' ' -f1 "$4" | median) $(cut -d' ' -f2 "$4" | median)" \
         "$(awk '{ print $1 / $2 }' "$4" | median) $(awk '{ print $2 / $1 }' "$4" | median)"
}
