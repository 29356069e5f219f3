#!/bin/sh
# Plays the real game as a player would: in a tmux pane of 100 x 40 cells, keys sent with send-keys, the screen
# read with capture-pane. A process on the wall clock cannot be stepped, so every check waits (polling the pane)
# for what should appear, up to a deadline.
# Usage: play_test.sh <case> <jewel_game> <assets folder>
set -eu
case_name=$1
game=$2
assets=$3

work=$(mktemp -d)
socket="jewel-play-$$"
session=""
runs=0

T() { tmux -L "$socket" "$@"; }
cleanup() {
    T kill-server 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

screen() { [ -n "$session" ] && T capture-pane -p -t "$session" 2>/dev/null || true; }
fail() {
    echo "FAIL ($case_name): $*"
    echo "--- screen:"
    screen
    echo "--- log:"
    tail -n 20 "$work/data/jewel_game.log" 2>/dev/null || true
    exit 1
}
now() { date +%s; }

# Starts the game in a new pane (the game is the pane's process).
start() {
    runs=$((runs + 1))
    session="game$runs"
    T new-session -d -s "$session" -x 100 -y 40 \
        "exec '$game' --assets-path '$assets' --persistent-data-path '$work/data' $*"
}
pid() { T display-message -p -t "$session" '#{pane_pid}'; }
keys() { T send-keys -t "$session" "$@"; }

# Waits until the command succeeds; the first argument says what was awaited.
wait_until() {
    what=$1
    shift
    deadline=$(($(now) + 120))
    until "$@"; do
        [ "$(now)" -lt "$deadline" ] || fail "$what"
        sleep 0.2
    done
}
bottom() { screen | sed -n '40p' | sed 's/ *$//'; }
screen_has() { screen | grep -Eq -- "$1"; }
bottom_is() { [ "$(bottom)" = "$1" ]; }
bottom_matches() { bottom | grep -Eq -- "$1"; }
# A line of the screen matches the (extended) pattern; the bottom line is the text; it matches the pattern.
wait_for() { wait_until "nothing matched '$1'" screen_has "$1"; }
wait_bottom() { wait_until "the bottom line never became '$1'" bottom_is "$1"; }
wait_bottom_match() { wait_until "the bottom line never matched '$1'" bottom_matches "$1"; }
top() { screen | sed -n '1p' | sed 's/ *(!) store//; s/ *$//'; }
money() { top | sed -n 's/^Money \([0-9]*\).*/\1/p'; }

# Arrow keys from the cursor "@" to the nearest cell with the glyph, in the station picture (rows 11 to 37; the
# legend is row 38).
aim() {
    screen | awk -v glyph="$1" '
        NR >= 11 && NR <= 37 {
            for (i = 1; i <= length($0); i++) {
                c = substr($0, i, 1)
                if (c == "@") { cx = i; cy = NR }
                if (c == glyph) { n++; X[n] = i; Y[n] = NR }
            }
        }
        END {
            if (!cx || !n) { print "none"; exit }
            best = -1
            for (k = 1; k <= n; k++) {
                d = (X[k] - cx) * (X[k] - cx) + 4 * (Y[k] - cy) * (Y[k] - cy)
                if (best < 0 || d < best) { best = d; bx = X[k]; by = Y[k] }
            }
            s = ""
            for (k = 0; k < bx - cx; k++) s = s " Right"
            for (k = 0; k < cx - bx; k++) s = s " Left"
            for (k = 0; k < by - cy; k++) s = s " Down"
            for (k = 0; k < cy - by; k++) s = s " Up"
            print s
        }'
}

# A fresh save seeded with one jewel sold by the bot (money to spend, the store tutorial done).
seed_save() {
    "$game" --assets-path "$assets" --persistent-data-path "$work/data" --auto --jewels 1 --seed 3 --new \
        </dev/null >"$work/seed.txt" 2>&1 || fail "the bot run failed: $(tail -n 5 "$work/seed.txt")"
    grep -q '^Jewel 1:' "$work/seed.txt" || fail "the bot sold no jewel"
}

# The cursor onto the dirt and held there, following the dirt that is left, until a rock is found.
dig_out() {
    wait_until "the heaps never came to rest in the picture" at_rest '#'
    moves=$(aim '#')
    [ "$moves" != none ] || fail "no dirt in the picture"
    # shellcheck disable=SC2086
    [ -z "$moves" ] || keys $moves
    keys Space
    deadline=$(($(now) + 120))
    until screen | grep -Eq '^(A rock is found!|Cutting)'; do
        [ "$(now)" -lt "$deadline" ] || fail "the rock was never found"
        # Follow the dirt that is left, still holding.
        moves=$(aim '#')
        if [ "$moves" != none ] && [ -n "$moves" ]; then
            # shellcheck disable=SC2086
            keys $moves
        fi
        sleep 0.3
    done
}

# From the home view: craft, dig the rock out with the cursor held over the dirt, cut its top off by a swipe,
# polish a few cells with the cursor, melt and mould by holding, drag the gem into its setting, up to the sale.
craft_to_sale() {
    keys c
    wait_for '^Digging'
    dig_out
    keys Space
    wait_for '^Cutting'
    wait_for 's key S'
    swipe_off_the_top
    wait_for '^Volume 0\.[0-9]+, target'
    keys s
    wait_for '^Polishing'
    wait_for 's key S'
    polish_by_the_cursor
    keys s
    wait_for '^Melting'
    keys Space
    wait_for '^Melted 100 %'
    keys Space
    wait_for '^Moulding'
    keys Space
    wait_for '^Mould filled 100 %'
    keys Space
    wait_for '^Setting'
    wait_for 's key S'
    drag_to_the_setting
    wait_for '^Sale'
}

# One key at a time, so that the game sees the pointer pass every cell on the way.
slowly() {
    n=$1
    shift
    while [ "$n" -gt 0 ]; do
        keys "$@"
        sleep 0.08
        n=$((n - 1))
    done
}

# The box of the glyph in the picture: its first row, its first and last column.
glyph_box() {
    screen | awk -v g="$1" 'NR >= 11 && NR <= 37 && index($0, g) {
            if (!top) top = NR
            l = index($0, g); r = length($0); while (substr($0, r, 1) != g) r--
            if (!left || l < left) left = l
            if (r > right) right = r
        }
        END { print top, left, right }'
}

# A swipe across the rock's third row, from beside it to beside it, the pointer held: it cuts the top off (clear of
# the gem inside, which no cut may touch).
swipe_off_the_top() {
    # The rock comes in from the digging: it is aimed at once it lies still.
    wait_until "the rock never came to rest in the picture" at_rest o
    set -- $(glyph_box o)
    at=$(screen | awk 'NR >= 11 && NR <= 37 { i = index($0, "@"); if (i) { print NR, i; exit } }')
    set -- "$1" "$2" "$3" $at
    rows=$(($1 + 2 - $4))
    columns=$(($2 - 3 - $5))
    if [ "$rows" -gt 0 ]; then slowly "$rows" Down; else slowly $((-rows)) Up; fi
    if [ "$columns" -gt 0 ]; then slowly "$columns" Right; else slowly $((-columns)) Left; fi
    keys Space
    slowly $(($3 - $2 + 6)) Right
    keys Space
}

# The pieces drawn with the glyph have come in from the last station and lie still.
at_rest() {
    box=$(glyph_box "$1")
    sleep 0.3
    [ "$(echo $box | wc -w)" -eq 3 ] && [ "$box" = "$(glyph_box "$1")" ]
}

polish_cells() { screen | sed -n 's/^Polish cells left: \([0-9]*\).*/\1/p'; }

# The cursor onto a polish cell, then held over the gem, row by row.
polish_by_the_cursor() {
    before=$(polish_cells)
    [ -n "$before" ] || fail "no polish cells counted"
    wait_until "the gem never came to rest in the picture" at_rest ':'
    moves=$(aim ':')
    [ "$moves" != none ] || fail "no polish cells in the picture"
    # shellcheck disable=SC2086
    [ -z "$moves" ] || keys $moves
    keys Space
    slowly 8 Right
    slowly 2 Up
    slowly 16 Left
    keys Space
    wait_until "no cell was polished (still $before)" polished_some "$before"
}
polished_some() { [ "$(polish_cells)" -lt "$1" ] || screen_has '^Polished!'; }

# The gem held and dragged up, a row at a time, until it sits in its setting.
drag_to_the_setting() {
    wait_until "the gem never came to rest in the picture" at_rest '*'
    moves=$(aim '*')
    [ "$moves" != none ] || fail "no gem in the picture"
    # shellcheck disable=SC2086
    [ -z "$moves" ] || keys $moves
    wait_bottom_match 'space press'
    keys Space
    steps=0
    until screen_has '^The gem is set!'; do
        [ "$steps" -lt 25 ] || fail "the drag never set the gem"
        keys Up
        sleep 0.3
        steps=$((steps + 1))
    done
    keys Space
}

case "$case_name" in
FreshJewel)
    start --new
    wait_for '^Store'
    [ "$(money)" = 0 ] || fail "a fresh save has money $(money)"
    wait_for 'x close'
    keys x
    wait_for '^Home'
    wait_for 'c craft'
    craft_to_sale
    keys 1
    wait_for '^Money [1-9]'
    ;;
BuyUpgrade)
    seed_save
    start
    wait_for '^Store'
    wait_for 'x close'
    before=$(money)
    # A unit whose next level costs cash the player has, and whose key acts now (the store's tutorial offers
    # one unit only).
    wait_for '[1-5](-[1-5])? upgrade'
    offered=$(bottom | sed -n 's/^\([1-5]\)-\([1-5]\) upgrade.*/\1 \2/p; s/^\([1-5]\) upgrade.*/\1 \1/p')
    pick=$(screen | awk -v money="$before" -v offered="$offered" '
        BEGIN { split(offered, range, " ") }
        /^[1-5] .*  level [0-9]+  bonus .*next: [0-9]+ cash/ {
            u = substr($0, 1, 1) + 0
            if (u < range[1] + 0 || u > range[2] + 0) next
            n = $0; sub(/.*next: /, "", n); sub(/ cash.*/, "", n)
            l = $0; sub(/.*  level /, "", l); sub(/  bonus.*/, "", l)
            if (n + 0 <= money + 0) { print u, l, n; exit }
        }')
    [ -n "$pick" ] || fail "nothing affordable with $before"
    set -- $pick
    unit=$1 level=$2 price=$3
    keys "$unit"
    wait_for 'b buy'
    wait_for "^Level $level -> Level $((level + 1))"
    keys b
    wait_for "^Money $((before - price)) "
    wait_for "^Level $((level + 1)) -> Level $((level + 2))|^At its last level"
    keys x
    wait_for "^$unit .*  level $((level + 1))  bonus"
    ;;
BottomLine)
    start --new
    wait_bottom '1-5 upgrade  o book  x close  q quit'
    # A key that the view does not offer does nothing.
    keys c
    sleep 1
    screen | grep -q '^Store' || fail "c acted in the store"
    keys x
    wait_bottom 'c craft  t store  v VIP boost (ad)  n no ads  q quit'
    keys c
    wait_for '^Digging'
    wait_bottom 'arrows move  space press  q quit'
    keys Space
    wait_bottom 'arrows move  space release  q quit'
    keys Space
    wait_bottom 'arrows move  space press  q quit'
    # The station by its inputs up to the sale; its line: both prices.
    dig_out
    keys Space
    wait_for '^Cutting'
    wait_bottom_match '^1(-[2-9])? cut  arrows move  space press  s key S  q quit$'
    keys s
    wait_for '^Polishing'
    wait_for 's key S'
    keys s
    wait_for '^Melting'
    wait_bottom '1 choose  s key S  arrows move  space press  q quit'
    keys s
    wait_for '^Moulding'
    keys s
    wait_for '^Setting'
    wait_for 's key S'
    keys s
    wait_for '^Sale'
    wait_bottom_match '^1 sell [0-9]+  5 x5 \(ad\)  q quit$'
    ;;
KillAndResume)
    seed_save
    start
    wait_for '^Store'
    wait_for 'x close'
    bar=$(top)
    launch=$(grep 'Saved progress:' "$work/data/jewel_game.log" | tail -n 1 | sed 's/.*Saved progress/Saved progress/')
    keys x
    wait_for '^Home'
    wait_for 'c craft'
    keys c
    wait_for '^Digging'
    kill -KILL "$(pid)"
    start
    wait_for '^Store'
    wait_for 'x close'
    [ "$(top)" = "$bar" ] || fail "the top bar was '$bar', now '$(top)'"
    again=$(grep 'Saved progress:' "$work/data/jewel_game.log" | tail -n 1 | sed 's/.*Saved progress/Saved progress/')
    [ "$again" = "$launch" ] || fail "the launch line was '$launch', now '$again'"
    ;;
AutoThreeJewels)
    for run in 1 2; do
        "$game" --assets-path "$assets" --persistent-data-path "$work/auto$run" --auto --jewels 3 --seed 11 --new \
            </dev/null >"$work/out$run.txt" 2>&1 || fail "run $run failed: $(tail -n 5 "$work/out$run.txt")"
        grep '^Jewel ' "$work/out$run.txt" >"$work/jewels$run.txt" || true
        [ "$(wc -l <"$work/jewels$run.txt")" -eq 3 ] || fail "run $run printed: $(cat "$work/jewels$run.txt")"
    done
    cmp -s "$work/jewels1.txt" "$work/jewels2.txt" ||
        fail "two runs with one seed differ: $(cat "$work/jewels1.txt") / $(cat "$work/jewels2.txt")"
    ;;
*)
    fail "no such case"
    ;;
esac
echo "PASS ($case_name)"
