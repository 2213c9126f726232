#!/usr/bin/env bash
# Lists the longest function bodies under src/ (lines from the signature to the closing
# brace), longest first, with universal-ctags' end lines.
#   scripts/long-functions.sh [COUNT=10] [DIR=src]
set -euo pipefail
count=${1:-10}; dir=${2:-src}
ctags -R --sort=no --languages=C++ --kinds-C++=f --fields=+neS --output-format=json -f - "$dir" |
  python3 -c '
import json, sys
rows = []
for line in sys.stdin:
    tag = json.loads(line)
    if "end" not in tag: continue
    name = tag.get("scope", "") + ("::" if tag.get("scope") else "") + tag["name"]
    rows.append((tag["end"] - tag["line"] + 1, "%s:%d" % (tag["path"], tag["line"]), name))
for length, where, name in sorted(rows, key=lambda r: (-r[0], r[1]))[:int(sys.argv[1])]:
    print("%5d  %s  %s" % (length, name, where))
' "$count"
