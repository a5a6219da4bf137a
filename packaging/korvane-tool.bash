# bash completion for korvane-tool. The options come from the tool's own "CMD --help",
# so they are always those of the installed tool.
_korvane_tool() {
  local cur prev command
  _init_completion -s || return
  if ((cword == 1)); then
    COMPREPLY=($(compgen -W "dump compile validate simulate league history layout help --help --version" -- "$cur"))
    return
  fi
  command=${words[1]}
  case $prev in
    --france | --prussia)
      [[ $command == league ]] || { COMPREPLY=($(compgen -W "computer idle" -- "$cur")); return; }
      return ;;
    --fog-france | --fog-prussia)
      COMPREPLY=($(compgen -W "1 2 3" -- "$cur")); return ;;
    --option)
      COMPREPLY=($(compgen -W "free-deploy russian kessel delays better-command extended" -- "$cur"))
      return ;;
    --fixed)
      COMPREPLY=($(compgen -W "france prussia" -- "$cur")); return ;;
    --data-dir | --shipped)
      _filedir -d; return ;;
    --save | --log | --json)
      _filedir; return ;;
    --seed | --periods | --seeds | --jobs | --block | --fog | --options | --host | --join)
      return ;;
  esac
  if [[ $cur == -* ]]; then
    local options
    options=$("${words[0]}" "$command" --help 2>/dev/null | sed -n 's/^  \(--[a-z-]*\).*/\1/p')
    COMPREPLY=($(compgen -W "$options" -- "$cur"))
    return
  fi
  case $command in
    history) _filedir his ;;
    help) COMPREPLY=($(compgen -W "dump compile validate simulate league history layout" -- "$cur")) ;;
    *) _filedir '@(ADX|adx|txt)' ;;
  esac
}
complete -F _korvane_tool korvane-tool
