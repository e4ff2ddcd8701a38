# Times the stages of a script: `stage NAME COMMAND...` runs the command and notes its wall-clock
# time and the processor time it and its children used (on a shared machine, the processor time
# is the fairer measure of a build); print_stage_times prints them as a table, with the total,
# and marks the stage that failed. Sourced by scripts/test.sh.

stage_names=()
stage_walls=()
stage_cpus=()
stage_results=()
stages_start="$EPOCHREALTIME"
stage_times_file="$(mktemp)"

# The processor time, in seconds, of this shell's finished children, into `children_cpu`.
# `times` prints the shell's own user and system times, then its children's, as XmY.ZZZs; it
# runs in this shell, not in a subshell, which would have children of its own.
children_cpu_seconds() {
  local line user system
  times >"$stage_times_file"
  line="$(sed -n 2p "$stage_times_file")"
  user="${line% *}"
  system="${line#* }"
  children_cpu="$(awk -v u="$user" -v s="$system" \
    'function sec(t, p) { split(t, p, /[ms]/); return p[1] * 60 + p[2] }
     BEGIN { printf "%.1f", sec(u) + sec(s) }')"
}

stage() {
  local name="$1" start cpu status=0
  shift
  start="$EPOCHREALTIME"
  children_cpu_seconds
  cpu="$children_cpu"
  stage_names+=("$name")
  stage_results+=("running")
  stage_walls+=("")
  stage_cpus+=("")
  "$@" || status=$?
  local last=$((${#stage_names[@]} - 1))
  stage_walls[last]="$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f", b - a }')"
  children_cpu_seconds
  stage_cpus[last]="$(awk -v a="$cpu" -v b="$children_cpu" 'BEGIN { printf "%.1f", b - a }')"
  if [ "$status" -eq 0 ]; then
    stage_results[last]="ok"
  else
    stage_results[last]="FAILED ($status)"
  fi
  return "$status"
}

# m:ss of a number of seconds
stage_clock() {
  awk -v t="$1" 'BEGIN { printf "%d:%02d", int(t / 60), int(t) % 60 }'
}

print_stage_times() {
  local status=$? index cpu_total=0
  echo
  echo "== Stage times (wall clock; processor time of the stage's programs)"
  printf '%-22s %8s %9s  %s\n' "stage" "wall" "processor" "result"
  for index in "${!stage_names[@]}"; do
    printf '%-22s %8s %9s  %s\n' "${stage_names[index]}" \
      "$(stage_clock "${stage_walls[index]:-0}")" "$(stage_clock "${stage_cpus[index]:-0}")" \
      "${stage_results[index]}"
    cpu_total="$(awk -v a="$cpu_total" -v b="${stage_cpus[index]:-0}" 'BEGIN { print a + b }')"
  done
  printf '%-22s %8s %9s  %s\n' "total" \
    "$(stage_clock "$(awk -v a="$stages_start" -v b="$EPOCHREALTIME" 'BEGIN { print b - a }')")" \
    "$(stage_clock "$cpu_total")" "$([ "$status" -eq 0 ] && echo ok || echo "FAILED ($status)")"
  rm -f "$stage_times_file"
  return "$status"
}
