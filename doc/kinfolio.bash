# Bash completion for kinfolio: the commands, every option of each, values
# where they are few, and for a database directories and .ged files. Works
# with the bash-completion package and without it (plain bash).

_kinfolio_commands() { echo "report search find relate check list lines stats chart import export"; }

# The options of a command ("" for the program itself), one line.
_kinfolio_options() {
  local global="-h --help --drive"
  case "$1" in
    "") echo "$global --version --printer --half --spouses --living --living-years" ;;
    report) echo "$global --rin-file -o --output --append --crlf -p --printer -d --date
                  --encoding --half --spouses --in-laws --steps --words --json --html --csv
                  --charts --living --living-years --no-pager" ;;
    search) echo "$global --surname --given1 --given2 --given3 --title --sex --birth-date
                  --birth-place1 --birth-place2 --birth-place3 --birth-place4
                  --christening-date --christening-place1 --christening-place2
                  --christening-place3 --christening-place4 --death-date --death-place1
                  --death-place2 --death-place3 --death-place4 --burial-date
                  --burial-place1 --burial-place2 --burial-place3 --burial-place4
                  --living --living-years --no-pager" ;;
    find) echo "$global --born --sex --living --living-years --no-pager" ;;
    relate) echo "$global --living --living-years --no-pager --svg --html --json -o --output" ;;
    check) echo "$global --json --living --living-years --no-pager --max-age --max-christening-delay
                 --min-mother-age --max-mother-age --min-father-age --max-father-age
                 --max-spouse-age-difference --max-children-span --max-children" ;;
    list) echo "$global --sort --no-parents --only-living --ends-of-lines --living --living-years
                --json --no-pager" ;;
    lines) echo "$global --sharing --json --living --living-years --no-pager" ;;
    stats) echo "$global --json --html --top --living-years --no-pager" ;;
    chart) echo "$global --ancestors --descendants --hourglass --generations --svg --html --living
                 --living-years" ;;
    import) echo "$global" ;;
    export) echo "$global --gedcom --living --living-years" ;;
  esac
}

# The options that take the next word as their value.
_kinfolio_takes_value() {
  case "$1" in
    --drive | --rin-file | -o | --output | --svg | -d | --date | --encoding | --born | --sex | \
      --surname | --given[123] | --title | --*-date | --*-place[1234] | --sort | \
      --living | --living-years | --ends-of-lines | --max-* | --min-* | --top | --generations | --charts) return 0 ;;
    --printer) [[ -z "$2" ]] ;;  # only the program's own --printer takes a word
    --html) [[ "$2" != report ]] ;;  # a flag of report, a file of relate, stats and chart
    *) return 1 ;;
  esac
}

# Directories (and files matching the glob pattern when one is given), the
# directories ending in / so that the path can be typed on.
_kinfolio_paths() {
  local cur=$1 pattern=$2 path
  local -a found=()
  while IFS= read -r path; do
    found+=("$path/")
  done < <(compgen -d -- "$cur")
  if [[ -n "$pattern" ]]; then
    while IFS= read -r path; do
      [[ -d "$path" ]] || found+=("$path")
    done < <(compgen -f -X "!$pattern" -- "$cur")
  fi
  COMPREPLY=("${found[@]}")
  compopt -o nospace -o filenames 2>/dev/null
}

_kinfolio() {
  local cur prev cword
  local -a words
  if declare -F _init_completion >/dev/null; then
    _init_completion -n = || return
  else
    words=("${COMP_WORDS[@]}")
    cword=$COMP_CWORD
    cur=${COMP_WORDS[COMP_CWORD]}
    prev=${COMP_WORDS[COMP_CWORD - 1]}
  fi

  local commands
  commands=$(_kinfolio_commands)
  local command="" i positional=0
  for ((i = 1; i < cword; i++)); do
    case "${words[i]}" in
      -*) _kinfolio_takes_value "${words[i]}" "$command" && ((i++)) ;;
      *)
        if [[ -z "$command" && " $commands " == *" ${words[i]} "* ]]; then
          command=${words[i]}
        else
          ((positional++))
        fi ;;
    esac
  done

  case "$prev" in
    --rin-file | -o | --output | --svg)
      COMPREPLY=($(compgen -f -- "$cur"))
      compopt -o filenames 2>/dev/null
      return ;;
    --html)
      if [[ "$command" == relate ]]; then
        COMPREPLY=($(compgen -f -- "$cur"))
        compopt -o filenames 2>/dev/null
        return
      fi ;;
    --encoding)
      COMPREPLY=($(compgen -W "cp437 utf8" -- "$cur"))
      return ;;
    --sex)
      COMPREPLY=($(compgen -W "M F" -- "$cur"))
      return ;;
    --sort)
      COMPREPLY=($(compgen -W "rin name birth" -- "$cur"))
      return ;;
    --living)
      COMPREPLY=($(compgen -W "show hide initials" -- "$cur"))
      return ;;
  esac
  if _kinfolio_takes_value "$prev" "$command"; then return; fi

  if [[ "$cur" == -* ]]; then
    COMPREPLY=($(compgen -W "$(_kinfolio_options "$command")" -- "$cur"))
    return
  fi
  # The word in this place: a command, a database (a directory or a .ged
  # file), a GEDCOM file to import, the new database's directory, the file
  # an export writes; RINs and words are the user's.
  case "$command:$positional" in
    :0)
      local -a commandWords
      commandWords=($(compgen -W "$commands" -- "$cur"))
      _kinfolio_paths "$cur" "*.[gG][eE][dD]"
      COMPREPLY=("${commandWords[@]}" "${COMPREPLY[@]}") ;;
    report:0 | search:0 | find:0 | relate:0 | check:0 | list:0 | lines:0 | stats:0 | chart:0 | import:0 | export:0)
      _kinfolio_paths "$cur" "*.[gG][eE][dD]" ;;
    import:1) _kinfolio_paths "$cur" "" ;;
    export:1)
      COMPREPLY=($(compgen -f -- "$cur"))
      compopt -o filenames 2>/dev/null ;;
  esac
}
complete -F _kinfolio kinfolio
