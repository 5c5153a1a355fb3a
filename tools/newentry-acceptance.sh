#!/usr/bin/env bash
# Acceptance run of the new-object dialog in the real program: the part "newentry" of
# tools/museum-acceptance.sh (the museum window's add button, the two questions answered
# "Extern" and "Einzelfund", the field frame and three measure rows in screenshots, nothing
# stored on closing).
#   tools/newentry-acceptance.sh [--work folder]
exec "$(dirname "$0")/museum-acceptance.sh" newentry "$@"
