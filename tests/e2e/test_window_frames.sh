#!/usr/bin/env bash
# The fixed windows under a window manager: the window type and the
# decoration hints that leave out minimise, maximise and close, a size the
# manager keeps fixed, frames centred on their owner's frame (or on the
# screen), and a fixed window that the manager minimises all the same comes
# straight back with its owner, since nothing (no task bar) would bring it
# back otherwise.
source "$(dirname "$0")/lib.sh"
start_x
MAIN="Brisvane Shortcut Editor"
SCREEN_CENTRE="640 512"

# The centre of the frame the window manager drew around the window $1.
frame_centre() {
  local x y w h l r t b
  read -r x y w h < <(xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
                                             /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}')
  read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  echo $((x - l + (l + w + r) / 2)) $((y - t + (t + h + b) / 2))
}

# Checks the window $1 titled $2: its type ($3: UTILITY for a tool window,
# DIALOG), its hints, and that its frame's centre lies within 2 pixels of
# the point $4 ("x y").
check_frame() {
  local id=$1 title=$2 type=$3 centre=$4
  xprop -id "$id" _NET_WM_WINDOW_TYPE | grep -q "= _NET_WM_WINDOW_TYPE_$type" \
    || fail "$title: $(xprop -id "$id" _NET_WM_WINDOW_TYPE)"
  # flags, functions, decorations: the functions are given (flag 1) and hold
  # neither "all" (1) nor minimise (8), maximise (16) or close (32).
  local hints flags functions
  hints=$(xprop -id "$id" _MOTIF_WM_HINTS | sed 's/.*= //')
  flags=$(echo "$hints" | cut -d, -f1)
  functions=$(echo "$hints" | cut -d, -f2)
  if ((!(flags & 1) || (functions & (1 | 8 | 16 | 32)))); then
    fail "$title: _MOTIF_WM_HINTS $hints"
  fi
  local actions
  actions=$(xprop -id "$id" _NET_WM_ALLOWED_ACTIONS)
  if echo "$actions" | grep -qE '_NET_WM_ACTION_(MAXIMIZE_HORZ|RESIZE)\b'; then
    fail "$title: $actions"
  fi
  local got want
  read -r -a got < <(frame_centre "$id")
  read -r -a want <<<"$centre"
  local dx=$((got[0] - want[0])) dy=$((got[1] - want[1]))
  if ((dx * dx > 4 || dy * dy > 4)); then
    fail "$title: frame centred at ${got[*]}, expected $centre"
  fi
}

is_normal() { xprop -id "$1" WM_STATE | grep -q 'window state: Normal'; }

# Minimises the window $1 (titled $2) as its title bar's button would; it
# comes back, and so does the main window $3 when there is one.
check_comes_back() {
  local id=$1 title=$2 main=${3:-}
  xdotool windowminimize "$id"
  sleep 0.5
  wait_until 5 is_normal "$id" || fail "$title stays minimised"
  [ -z "$main" ] || wait_until 5 is_normal "$main" || fail "the main window stays minimised after $title"
  xdotool windowactivate --sync "$id" 2>/dev/null || xdotool windowfocus --sync "$id"
  sleep 0.3
}

# Opens a window with the keys $3..., checks it, and closes it with Esc.
check_window() {
  local title=$1 type=$2 centre=$3 id
  shift 3
  key "$@"
  id=$(wait_window "$title")
  [ "$centre" = owner ] && centre=$(frame_centre "$main")
  check_frame "$id" "$title" "$type" "$centre"
  check_comes_back "$id" "$title" "$main"
  shot "$type-$id"
  key Escape
  wait_no_window "$title"
  xdotool windowactivate --sync "$main"
}

# At start-up the wizard stands alone: the main window is not shown yet.
launch_with
id=$(wait_window "$WIZARD")
check_frame "$id" "$WIZARD" DIALOG "$SCREEN_CENTRE"
check_comes_back "$id" "$WIZARD"
key Escape
wait_no_window "$WIZARD"
main=$(wait_window "$MAIN")
# Away from the middle of the screen, so that centring on it shows.
xdotool windowmove --sync "$main" 30 20
sleep 0.5

check_window "Dialog関数" UTILITY owner alt+s d
check_window "挿入場所の追加" UTILITY owner alt+s i
check_window "menubmp" UTILITY owner alt+s m
check_window "textin関数ダイアログボックス" UTILITY owner alt+s t
# 設定(&E) shares E with 編集(&E): the second Alt+E, after Esc, reaches it.
check_window "フォントの指定" UTILITY owner alt+e Escape alt+e f
check_window "ﾊﾞｰｼﾞｮﾝ情報" DIALOG owner alt+h v

# Page 4 of the textin builder hands over to three dialogs centred on the
# screen; their buttons have no access keys and are clicked.
for button in 0 1 2; do
  title=$(echo "インデント 行間設定 書式設定" | cut -d' ' -f$((button + 1)))
  key alt+s t
  tid=$(wait_window "textin関数ダイアログボックス")
  key alt+e
  sleep 0.3
  xdotool mousemove --window "$tid" $(((1710 + 90 + 1350 * button) / 15 + 50)) 72 click 1
  id=$(wait_window "$title")
  check_frame "$id" "$title" DIALOG "$SCREEN_CENTRE"
  check_comes_back "$id" "$title" "$main"
  key Escape
  wait_no_window "$title"
  xdotool windowactivate --sync "$main"
done

# The method dialog, after the question about the unchanged start document.
key ctrl+n
wait_window "新規ショートカットの作成" >/dev/null
check_window "新規ショートカット作成方法の選択" UTILITY owner alt+y

key alt+f e
wait_exit

# The chooser of several files at start-up, before the main window is shown.
printf 'edit=topic\r\n' >"$E2E_WORK/a.exs"
printf 'edit=title\r\n' >"$E2E_WORK/b.exs"
launch_with "$E2E_WORK/a.exs" / "$E2E_WORK/b.exs"
CHOOSER="複数のドラッグ＆ドロップされたファイル"
id=$(wait_window "$CHOOSER")
check_frame "$id" "$CHOOSER" UTILITY "$SCREEN_CENTRE"
check_comes_back "$id" "$CHOOSER"
key Escape
wait_no_window "$CHOOSER"
wait_window "$MAIN" >/dev/null
key alt+f e
wait_exit
e2e_pass
