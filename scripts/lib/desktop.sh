# Starting the program in the user's desktop session.
#   desktop_reachable       whether a display to show the window on is there (X or Wayland)
#   explain_no_display      says, in French, that there is none and how to see the program
#   start_in_session PROG   starts the program and waits for it; when the session gives no
#                           runtime folder (a root shell, su), the program gets a private one,
#                           removed when the shell ends (an EXIT trap: call it from a script or
#                           a subshell of its own)
# A runtime folder keeps Qt from warning that XDG_RUNTIME_DIR is not set.

desktop_reachable() {
  [ -n "${WAYLAND_DISPLAY:-}" ] && return 0
  [ -n "${DISPLAY:-}" ] || return 1
  # Without xdpyinfo, the program itself says whether the display answers.
  command -v xdpyinfo >/dev/null 2>&1 || return 0
  xdpyinfo >/dev/null 2>&1
}

explain_no_display() {
  cat >&2 <<'MESSAGE'
Aucun écran n'est disponible ici (ni DISPLAY ni WAYLAND_DISPLAY) : la fenêtre du programme ne
pourrait être vue de personne.
Pour voir le programme :
  - lancez scripts/run.sh depuis un terminal de votre session de bureau ;
  - ou utilisez la page web : scripts/web.sh la construit et la met à disposition à l'adresse
    http://127.0.0.1:8000/, à ouvrir dans un navigateur.
MESSAGE
}

start_in_session() {
  if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    XDG_RUNTIME_DIR="$(mktemp -d)"  # readable by its owner only
    export XDG_RUNTIME_DIR
    trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
  fi
  "$1"
}
