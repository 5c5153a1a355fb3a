#!/usr/bin/env bash
# Acceptance run of the new-object dialog in the real program: the part "newentry" of
# tools/museum-acceptance.sh (the museum window's add button, the two questions answered
# "Extern" and "Einzelfund", the field frame and three measure rows in screenshots, nothing
# stored on closing), the parts "newsearch" (the search among recorded finds, its list and its
# copy), "newpopup" (a result row's pop-up goes with its row and with "Übernehmen") and
# "newcreate" (a new single find and its museum object, and the same refused).
#   tools/newentry-acceptance.sh [--work folder]
parts=()
for a in "$@"; do
    case "$a" in --*) break ;; *) parts+=("$a"); shift ;; esac
done
[ "${#parts[@]}" -gt 0 ] || parts=(newentry newsearch newpopup newcreate)
exec "$(dirname "$0")/museum-acceptance.sh" "${parts[@]}" "$@"
