# Sourced by the scripts whose arguments are none, or one folder: answers -h and --help with
# the script's own usage (its function usage) and exit 0, and turns anything else down with
# the usage and exit 2, before anything is installed or built.

refuse_argument() {
    echo "$(basename "$0"): unknown argument $1" >&2
    usage >&2
    exit 2
}

# The script takes no argument but -h or --help.
take_no_arguments() {
    [[ $# -eq 0 ]] && return
    [[ $# -eq 1 && ( $1 == -h || $1 == --help ) ]] && { usage; exit 0; }
    refuse_argument "$1"
}

# The script takes at most one argument, a folder: sets folder to its full path, or leaves it
# empty.
take_folder_argument() {
    folder=
    [[ $# -eq 0 ]] && return
    [[ $# -eq 1 && ( $1 == -h || $1 == --help ) ]] && { usage; exit 0; }
    [[ $# -eq 1 && $1 != -* ]] || refuse_argument "$1"
    folder=$(realpath -m -- "$1")
}
