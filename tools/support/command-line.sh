# The command line of a shell tool of tools/, answered as the programs answer theirs
# (tools/support/ToolMain.h). A tool sets
#   tool    its name ("run-shuffled")
#   usage   its usage line ("usage: run-shuffled BUILD_DIR [SEED [JOBS]]")
#   help    the lines after the usage line in its help: one line of what it does, then a
#           line "  WORD  what it is" per operand and option ("  --jobs N  ..." names an
#           option that takes a value)
# then sources this file and calls read_command_line "$@":
# - "-h" or "--help" anywhere prints the usage line, the help and the line of -h itself
#   on the standard output, and the tool ends with 0, having done nothing;
# - a word that begins with "-", is no number and is none of the options the help lists
#   (nor the value of one) is refused by name, "<tool>: unknown option <word>", before
#   the usage line on the standard error stream; an option that takes a value and ends
#   the command line gets the usage line alone; either ends the tool with 2.
# What the words mean beyond that, the tool reads itself.

read_command_line()
{
    local word
    for word in "$@"; do
        if [[ "$word" == "-h" || "$word" == "--help" ]]; then
            printf '%s\n%s\n' "$usage" "$help"
            echo "  -h, --help          print this help and do nothing else"
            exit 0
        fi
    done
    # The listed options: 1 for one that takes a value, 0 for one that does not.
    local -A listed=()
    local line head name
    while IFS= read -r line; do
        [[ "$line" == "  -"* ]] || continue
        head=${line:2}
        head=${head%%  *}
        while [[ -n "$head" ]]; do
            name=${head%%, *}
            if [[ "$name" == *" "* ]]; then
                listed[${name%% *}]=1
            else
                listed[$name]=0
            fi
            [[ "$head" == *", "* ]] && head=${head#*, } || head=""
        done
    done <<< "$help"
    while [[ $# -gt 0 ]]; do
        word=$1
        shift
        [[ "$word" == -?* && ! "$word" =~ ^-[0-9.] ]] || continue
        if [[ -z "${listed[$word]+listed}" ]]; then
            echo "$tool: unknown option $word" >&2
            echo "$usage" >&2
            exit 2
        fi
        if [[ "${listed[$word]}" == 1 ]]; then
            if [[ $# -eq 0 ]]; then
                echo "$usage" >&2
                exit 2
            fi
            shift
        fi
    done
}
