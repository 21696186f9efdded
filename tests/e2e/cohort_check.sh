#!/usr/bin/env bash
# Every cohort against Control: see cohort_check.py.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
exec python3 "$here/cohort_check.py" "$1" "$here/../../assets/sdk/Cohorts.json"
