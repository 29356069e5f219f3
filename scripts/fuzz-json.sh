#!/bin/sh
# The JSON fuzz target alone (see fuzz.sh). Usage: scripts/fuzz-json.sh [seconds]   (default 60)
FUZZ_SECONDS=${1:-60} exec "$(dirname "$0")/fuzz.sh" json
