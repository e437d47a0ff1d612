#!/usr/bin/env bash
# The traces of four whole flows stay byte for byte as pinned in golden/: home to a level, a death
# and a revive, three game overs with an interstitial, and level 499 completed into level 1.
# A change that alters one on purpose regenerates them with BRELLOQ_UPDATE_GOLDEN=1 and says why.
source "$(dirname "$0")/common.sh"
golden="$BRELLOQ_SOURCE_DIR/tests/e2e/golden"
run_flow() {  # NAME SECONDS [brelloq options...]
  local name=$1 seconds=$2
  shift 2
  local script=()
  [[ -f "$golden/$name.script.json" ]] && script=(--script "$golden/$name.script.json")
  "$BRELLOQ" --headless --fixed-dt 0.0166667 --seconds "$seconds" --data-dir "data-$name" \
    "${script[@]}" --trace "$name.jsonl" "$@" >/dev/null 2>&1
  lint_trace "$name.jsonl"
  if [[ -n "${BRELLOQ_UPDATE_GOLDEN:-}" ]]; then
    cp "$name.jsonl" "$golden/$name.jsonl"
  else
    cmp "$name.jsonl" "$golden/$name.jsonl" || fail "the $name trace differs from golden/$name.jsonl"
  fi
}
run_flow home_to_level 6 --seed 1
run_flow death_and_revive 14 --seed 1 --start-scene Ingame --level 40
run_flow game_over_interstitial 42 --seed 1 --start-scene Ingame --level 40
mkdir -p data-level_499_to_1
echo '{"MUSIC_KEY": 1, "SOUND_KEY": 1, "VORNAK_SAVED_LEVEL": 499}' > data-level_499_to_1/prefs.json
run_flow level_499_to_1 16 --seed 2 --start-scene Ingame --autoplay
