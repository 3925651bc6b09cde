# Sourced by the window scripts: runs the calling script again inside a virtual X server.
#
#   reenter_in_xvfb NAME SECONDS [TOOL...] [-- VAR=VALUE...]
# checks xvfb-run, xdotool, timeout and the extra tools, and the game at $game; then runs "$0 --inside TMP"
# under xvfb-run within SECONDS, with a real X window even when the caller exported SDL's offscreen
# driver, SDL's silent sound driver (no sound card here) and the given variables; TMP is removed after.
# Exits with the inner run's status.
reenter_in_xvfb() {
  local name=$1 seconds=$2 tool
  shift 2
  local tools=(xvfb-run xdotool timeout) vars=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do tools+=("$1"); shift; done
  [ $# -gt 0 ] && shift
  vars=("$@")
  for tool in "${tools[@]}"; do
    command -v "$tool" >/dev/null || { echo "$name: $tool is missing (scripts/setup installs it)"; exit 1; }
  done
  [ -x "$game" ] || { echo "$name: no game at $game"; exit 1; }
  local tmp
  tmp=$(mktemp -d)
  trap "rm -rf '$tmp'" EXIT
  local status=0
  env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy "${vars[@]}" \
    timeout "$seconds" xvfb-run -a -s '-screen 0 1280x720x24' bash "$0" --inside "$tmp" || status=$?
  exit "$status"
}
