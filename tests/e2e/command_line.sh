#!/usr/bin/env bash
# The real program's command line as a newcomer meets it: standard error quiet but for warnings
# (every line with --verbose, the log file always), a log file that is not a file refused without
# hanging, an empty --data-dir refused, the summary's wording and the --help text.
set -euo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Nothing may land in the default data folder.
export XDG_DATA_HOME="$work/xdg" HOME="$work/home"

# name, the exit status expected, then the arguments. Leaves $work/name.{out,err} and the data
# folder $work/name/.
run() {
  local name="$1" want="$2" rc=0
  shift 2
  mkdir -p "$work/$name"
  timeout 120 "$game" --headless "$@" >"$work/$name.out" 2>"$work/$name.err" </dev/null || rc=$?
  [ "$rc" -eq "$want" ] || fail "$name: exited $rc, not $want: $(cat "$work/$name.err")"
}
# name, file, pattern: the file has a line matching it; "!" before the pattern: none does.
has() {
  local name="$1" file="$2" pattern="$3"
  if [ "$pattern" = "!" ]; then
    ! grep -q -- "$4" "$file" || fail "$name: $(basename "$file") has '$4': $(cat "$file")"
  else
    grep -q -- "$pattern" "$file" || fail "$name: $(basename "$file") lacks '$pattern': $(cat "$file")"
  fi
}

# name | arguments | the summary's wording
while IFS='|' read -r name args summary; do
  # shellcheck disable=SC2086
  run "$name" 0 --seed 5 --data-dir "$work/$name" $args
  has "$name" "$work/$name.out" "$summary"
done <<'TABLE'
quiet|--seconds 2|finished after 2.0 s of game time ([0-9]* frames), 0 levels completed, level 1
one|--levels 1|, 1 level completed, level 2$
two|--levels 2|, 2 levels completed, level
verbose|--seconds 2 --verbose|0 levels completed
TABLE

# Quiet: info lines in the log file only. Verbose: on standard error too.
has quiet "$work/quiet.err" ! "info:"
has quiet "$work/quiet/springshot.log" "info: OnInit"
has verbose "$work/verbose.err" "info: OnInit"
has verbose "$work/verbose/springshot.log" "info: OnInit"

# A pipe where the log file goes: refused with one line, and the game plays on without it.
mkdir -p "$work/fifo"
mkfifo "$work/fifo/springshot.log"
run fifo 0 --seconds 2 --data-dir "$work/fifo"
has fifo "$work/fifo.err" "springshot.log"
[ "$(wc -l <"$work/fifo.err")" -eq 1 ] || fail "fifo: not one line: $(cat "$work/fifo.err")"
has fifo "$work/fifo.out" "finished after 2.0 s"
[ -p "$work/fifo/springshot.log" ] || fail "fifo: the pipe was replaced"

# An empty data folder name is no folder: one line, exit 2, nothing stored anywhere.
run empty 2 --seconds 1 --data-dir ""
has empty "$work/empty.err" "data folder"
[ "$(wc -l <"$work/empty.err")" -eq 1 ] || fail "empty: not one line: $(cat "$work/empty.err")"
[ ! -e "$work/xdg" ] && [ ! -e "$work/home" ] || fail "empty: something was stored"
[ -z "$(ls "$work/empty")" ] || fail "empty: something was stored: $(ls "$work/empty")"

# --help: every option as it is typed, the optional value glued to its option.
run help 0 --help
has help "$work/help.out" "^  --autoplay\[=SKILL\] "
has help "$work/help.out" "^  --verbose "
echo "e2e command line: ok"
