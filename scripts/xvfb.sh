# Sourced by the scripts that run the game in a real window. start_xvfb DISPLAY WxHxD
# starts a virtual X server, sets XVFB_PID and returns once its socket is there (5 s at most).
start_xvfb() {
  Xvfb "$1" -screen 0 "$2" -nolisten tcp >/dev/null 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X${1#:}" ] && break
    sleep 0.1
  done
}
