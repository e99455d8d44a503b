# Sourced by the scripts that drive the real player's window.
# pencere_bekle PID SECONDS: prints the id of PID's visible player window once it shows; empty when it does not.
# Searched again and again rather than with `xdotool search --sync`: a window of another program that goes away
# while xdotool looks through the display's windows makes --sync fail with BadWindow, and only the given
# process's window counts (other tests may show player windows on the same display).
pencere_bekle() {
  local pid=$1 kalan=$(($2 * 4)) wid=
  while ((kalan-- > 0)); do
    wid=$(xdotool search --onlyvisible --pid "$pid" --name '^Corvalis Player$' 2>/dev/null | head -n1) || true
    [[ -n $wid ]] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.25
  done
  echo "$wid"
}
