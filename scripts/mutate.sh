#!/usr/bin/env bash
# Mutation check of an area's tests: applies single-line changes to the given sources one at a time,
# rebuilds and runs the test programs that cover them, puts each file back and lists the changes
# that every test survived. A tool to run by hand before calling an area done; slow, so give it the
# lines that hold the rules:
#   scripts/mutate.sh -j3 Classes/MiniGames/CannonGame/Classes/Trampoline.cpp:20-60
#   scripts/mutate.sh -t 'test_save:Restore*' Classes/map/MapLayerLoadRestore.cpp
# scripts/mutate.sh --help lists the options; --restore puts back files a killed run left changed.
set -euo pipefail
exec python3 "$(dirname "$0")/mutate.py" "$@"
