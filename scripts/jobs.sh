# Sourced by the scripts that build: reads a leading `-j N`, `-jN` or `--jobs N` (else $JOBS, else
# every core) into `jobs`, and leaves the other arguments in `rest`.
jobs=${JOBS:-}
rest=()
while [[ $# -gt 0 ]]; do
  case "$1" in
    -j|--jobs) [[ $# -ge 2 ]] || { echo "$(basename "$0"): $1 needs a number of jobs" >&2; exit 2; }
               jobs=$2; shift 2 ;;
    -j*) jobs=${1#-j}; shift ;;
    --jobs=*) jobs=${1#--jobs=}; shift ;;
    *) break ;;
  esac
done
rest=("$@")
if [[ -z "$jobs" ]]; then
  jobs=$(nproc 2>/dev/null || echo 2)
elif ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
  echo "$(basename "$0"): the number of jobs must be a whole number from 1 up, not '$jobs'" >&2
  exit 2
fi
