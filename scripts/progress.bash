# Sourced by scripts/play and scripts/test: the JOBS cap and the build's progress.

# Prints how many processes a build or a test run may use: $JOBS when it is a positive whole
# number, else every processor (a JOBS that cannot be read is said so on stderr).
zerav_jobs() {
  local all
  all=$(nproc)
  if [[ -z ${JOBS:-} ]]; then
    echo "$all"
  elif [[ $JOBS =~ ^[1-9][0-9]*$ ]]; then
    echo "$JOBS"
  else
    echo "JOBS=\"$JOBS\" is not a positive whole number; using all $all processors" >&2
    echo "$all"
  fi
}

# Reads a build's output on stdin, keeps all of it in LOG and shows how far the build has come,
# from the build tool's "[done/total]" status lines. On a terminal one line is rewritten in
# place; otherwise (a CI log, or --steps when two builds share the terminal) a line is written
# at each tenth of the way. Usage: cmake --build DIR 2>&1 | zerav_progress [--steps] LABEL LOG
zerav_progress() {
  local live=0
  if [[ ${1:-} == --steps ]]; then
    shift
  elif [[ -t 1 ]]; then
    live=1
  fi
  local label=$1 log=$2
  local line done total percent shown=-1 width last_total=0
  width=$(tput cols 2> /dev/null || echo 80)
  : > "$log"
  while IFS= read -r line; do
    printf '%s\n' "$line" >> "$log"
    [[ $line =~ ^\[([0-9]+)/([0-9]+)\]\ (.*)$ ]] || continue
    done=${BASH_REMATCH[1]}
    total=${BASH_REMATCH[2]}
    # A "[0/N]" line announces a step, and a build that re-runs CMake first starts a new count.
    ((done > 0)) || continue
    if ((total != last_total)); then
      last_total=$total
      shown=-1
    fi
    percent=$((done * 100 / total))
    if ((live)); then
      line=$(printf '== %s: %3d%% (%d/%d) %s' "$label" "$percent" "$done" "$total" "${BASH_REMATCH[3]}")
      printf '\r%s\033[K' "${line:0:width-1}"
    elif ((percent / 10 > shown)); then
      shown=$((percent / 10))
      printf '== %s: %3d%% (%d/%d)\n' "$label" "$percent" "$done" "$total"
    fi
  done
  if ((live)); then
    printf '\r\033[K'
  fi
}
