# Bash completion for kinfolio: commands, their options, and directories for
# the database argument.
_kinfolio() {
  local cur prev words cword
  _init_completion -n = || return

  local commands="report search find relate check list import export"
  local global="--drive --help --version"
  local command="" i
  for ((i = 1; i < cword; i++)); do
    case "${words[i]}" in
      --drive) ((i++)) ;;
      -*) ;;
      *) command="${words[i]}"; break ;;
    esac
  done

  case "$prev" in
    --drive | --born | --sex | --date | -d) return ;;
    --rin-file | -o | --output)
      _filedir
      return ;;
    --encoding)
      COMPREPLY=($(compgen -W "cp437 utf8" -- "$cur"))
      return ;;
    --sort)
      COMPREPLY=($(compgen -W "rin name birth" -- "$cur"))
      return ;;
    --living)
      if [[ "$command" != list ]]; then
        COMPREPLY=($(compgen -W "show hide initials" -- "$cur"))
        return
      fi ;;
    --living-years) return ;;
  esac

  if [[ -z "$command" ]]; then
    if [[ "$cur" == -* ]]; then
      COMPREPLY=($(compgen -W "$global --printer" -- "$cur"))
    else
      COMPREPLY=($(compgen -W "$commands" -- "$cur"))
      _filedir -d
    fi
    return
  fi

  local options
  case "$command" in
    report) options="--rin-file -o --output --encoding -p --printer -d --date --in-laws --steps --words --living --living-years" ;;
    search) options="--surname --given1 --given2 --given3 --title --sex --birth-date
                     --birth-place1 --birth-place2 --birth-place3 --birth-place4
                     --christening-date --christening-place1 --christening-place2
                     --christening-place3 --christening-place4 --death-date --death-place1
                     --death-place2 --death-place3 --death-place4 --burial-date
                     --burial-place1 --burial-place2 --burial-place3 --burial-place4
                     --living --living-years" ;;
    find) options="--born --sex --living --living-years" ;;
    relate | export) options="--living --living-years" ;;
    check) options="--json --no-pager" ;;
    list) options="--sort --no-parents --living --json --no-pager" ;;
    *) options="" ;;
  esac
  if [[ "$cur" == -* ]]; then
    COMPREPLY=($(compgen -W "$options $global" -- "$cur"))
  else
    _filedir -d
  fi
}
complete -F _kinfolio kinfolio
