# Sourced by the scripts that play a table of fights. With BIN set and the slots given
# (possibly none) as SLOTS, fills SLOTS with every filled weapon slot when none was given
# and MAPS with the arenas of ARENAS ("1 3"), else every arena the program lists.
if [ ${#SLOTS[@]} -eq 0 ]; then
  # The filled slots, as the program lists them in its help.
  mapfile -t SLOTS < <("$BIN" --help | sed -n 's/.*--player-weapon.*(\(.*\))/\1/p' | tr ',' '\n' | awk '{print $1}')
fi
if [ -n "${ARENAS:-}" ]; then
  read -r -a MAPS <<< "$ARENAS"
else
  last=$("$BIN" --help | sed -n 's/.*--map.*(1-\([0-9]*\)).*/\1/p')
  mapfile -t MAPS < <(seq 1 "${last:-4}")
fi
