# Sourced by the completion tests: a people book of three (one name with a
# blank, one in Cyrillic) in DIR/data, read through the program, which
# stands on PATH as `zorvantic` from DIR/bin, as the completions call it.
#   make_completion_book DIR PROGRAM
make_completion_book() {
    local dir=$1 program=$2 person
    export XDG_DATA_HOME=$dir/data
    for person in "Ivan 1943-03-09" "Olga Petrova 1950-01-01" "Мария 1980-05-01"; do
        "$program" people add "${person% *}" --birth "${person##* }" || return 1
    done
    mkdir -p "$dir/bin"
    ln -s "$(realpath "$program")" "$dir/bin/zorvantic"
    PATH="$dir/bin:$PATH"
}
