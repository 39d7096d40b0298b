# Sourced by the bash completion tests, after bash-completion and the
# completion itself: what the completion offers for a command line whose
# last word is being typed.
#   offered zorvantic critical --
offered() {
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE="${COMP_WORDS[*]}"
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    _zorvantic
    echo "${COMPREPLY[*]}"
}
