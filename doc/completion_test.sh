#!/usr/bin/env bash
# The bash completion offers exactly the options each command's --help
# lists, the commands the program's --help lists, and the right kind of
# path where a database, a GEDCOM file or a directory goes; in plain bash,
# and with the bash-completion package when it is installed.
set -u
program=$1
completion=$2
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# The option names a help lists ("-o,--output FILE" gives -o and --output).
helpOptions() {
  "$program" "$@" --help | grep -oE '^  (-[a-zA-Z0-9],)?--[a-z0-9-]+' | tr -d ' ' | tr ',' '\n'
}
sorted() { tr ' ' '\n' | grep -v '^$' | sort -u; }

# The words the completion offers for the command line "$@" (the last word
# the one being completed).
offered() {
  COMP_WORDS=(kinfolio "$@")
  COMP_CWORD=$(( ${#COMP_WORDS[@]} - 1 ))
  COMP_LINE="kinfolio $*"
  COMP_POINT=${#COMP_LINE}
  COMPREPLY=()
  _kinfolio
  printf '%s\n' "${COMPREPLY[@]}"
}

checkCompletion() {
  local mode=$1
  local command help completes
  # Every command of the program (the table's test ties this list to it).
  for command in "" $(_kinfolio_commands); do
    help=$(helpOptions $command | sorted)
    # Every command also takes the program's --drive, before or after it.
    [[ -n "$command" ]] && help=$(printf '%s\n--drive\n' "$help" | sorted)
    completes=$(_kinfolio_options "$command" | sorted)
    if [[ "$help" != "$completes" ]]; then
      fail "$mode: options of '${command:-kinfolio}' differ (< --help, > completion):"
      diff <(echo "$help") <(echo "$completes")
    fi
    offeredNow=$(offered $command -- | sorted)
    [[ "$offeredNow" == "$(grep -- '^--' <<<"$completes")" ]] ||
      fail "$mode: '${command} --<TAB>' offers $offeredNow"
  done
  local listed
  listed=$("$program" --help | sed -n '/^Subcommands:/,$p' | grep -oE '^  [a-z]+' | sorted)
  [[ "$listed" == "$(_kinfolio_commands | sorted)" ]] || fail "$mode: commands differ: $listed"

  local here
  here=$(mktemp -d)
  (
    cd "$here" || exit 1
    mkdir sub
    touch family.ged OTHER.GED notes.txt
    [[ "$(offered report '' | sort | tr '\n' ' ')" == "OTHER.GED family.ged sub/ " ]] ||
      fail "$mode: a database offers $(offered report '' | tr '\n' ' ')"
    [[ "$(offered import family.ged '' | tr '\n' ' ')" == "sub/ " ]] ||
      fail "$mode: import's directory offers $(offered import family.ged '' | tr '\n' ' ')"
    [[ "$(offered --drive C=x rep | tr '\n' ' ')" == "report " ]] ||
      fail "$mode: a command after --drive X=DIR: $(offered --drive C=x rep)"
    [[ "$(offered --half rep | tr '\n' ' ')" == "report " ]] ||
      fail "$mode: a command after --half: $(offered --half rep)"
    [[ "$(offered report family.ged 39 --encoding '' | tr '\n' ' ')" == "cp437 utf8 " ]] ||
      fail "$mode: --encoding values"
    [[ "$(offered search sub --sex '' | tr '\n' ' ')" == "M F " ]] || fail "$mode: --sex values"
    # --living takes how to show the living in every command, list's too,
    # and a value then is no database.
    for command in list check ""; do
      [[ "$(offered $command --living '' | tr '\n' ' ')" == "show hide initials " ]] ||
        fail "$mode: --living values for '$command'"
    done
    [[ "$(offered list --living hide '' | sort | tr '\n' ' ')" == "OTHER.GED family.ged sub/ " ]] ||
      fail "$mode: the database after list --living hide"
    exit $failed
  ) || failed=1
  rm -rf "$here"
}

(
  unset -f _init_completion
  # shellcheck source=/dev/null
  source "$completion"
  checkCompletion "plain bash"
  exit $failed
) || failed=1

for package in /usr/share/bash-completion/bash_completion; do
  [[ -r "$package" ]] || continue
  (
    # shellcheck source=/dev/null
    source "$package" 2>/dev/null
    # shellcheck source=/dev/null
    source "$completion"
    checkCompletion "bash-completion"
    exit $failed
  ) || failed=1
done
exit $failed
