# Driven by test_accessibility.sh: reads the running program through the
# desktop's accessibility bus, as a screen reader does, while keys reach it
# through the X server as a person types them. It opens the program's
# windows with their menu keys, walks each window's tree, and fails when a
# control that takes the focus has no name or is named by its value alone,
# or when a control that takes a choice offers no action. Along the way it
# picks a colour in the textin builder by keyboard alone and moves through
# the preview window's rows.
#
#   accessibility_walk.py main SHOTS_FOLDER     the session on the document
#   accessibility_walk.py chooser SHOTS_FOLDER  the chooser of several files
import subprocess
import sys
import time

import pyatspi

PROBLEMS = []
SHOTS = sys.argv[2] if len(sys.argv) > 2 else "."

CHOICE_ROLES = {
    pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_COMBO_BOX,
    pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_PAGE_TAB, pyatspi.ROLE_CHECK_MENU_ITEM,
    pyatspi.ROLE_RADIO_MENU_ITEM,
}
# Entries of a list or menu are named by what they hold.
ENTRY_ROLES = {pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_TABLE_CELL}


def fail_now(message):
    print("FAIL: " + message, file=sys.stderr)
    for problem in PROBLEMS:
        print("  " + problem, file=sys.stderr)
    sys.exit(1)


def wait_for(what, condition, timeout=20):
    end = time.time() + timeout
    while time.time() < end:
        try:
            found = condition()
        except Exception:  # a window or node that went away meanwhile
            found = None
        if found:
            return found
        time.sleep(0.1)
    fail_now("waited in vain for " + what)


def key(*keys):
    for k in keys:
        subprocess.run(["xdotool", "key", "--clearmodifiers", k], check=True)
        time.sleep(0.15)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "30", text], check=True)
    time.sleep(0.2)


def shot(name, title):
    time.sleep(0.3)
    wid = x_window(title)
    subprocess.run(["import", "-window", wid or "root", "%s/test_accessibility-%s.png" % (SHOTS, name)])


def states(node):
    return node.getState()


def has(node, state):
    return states(node).contains(state)


def actions(node):
    try:
        action = node.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def children(node):
    return [node.getChildAtIndex(i) for i in range(node.childCount)]


def descendants(node):
    for child in children(node):
        if child is None:
            continue
        yield child
        yield from descendants(child)


def describe(node):
    return "%s '%s'" % (node.getRoleName(), node.name)


def program():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "brvn":
            return app
    return None


def window(title):
    app = program()
    if app is None:
        return None
    for w in children(app):
        if w is not None and w.name == title and has(w, pyatspi.STATE_SHOWING):
            return w
    return None


def x_window(title):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % title],
                           capture_output=True, text=True).stdout.split()
    return found[0] if found else None


def wait_window(title):
    """Waits for the window on the screen and in the tree, and gives it the keys."""
    wid = wait_for("the window '%s' on the screen" % title, lambda: x_window(title))
    subprocess.run(["xdotool", "windowactivate", "--sync", wid], stderr=subprocess.DEVNULL)
    time.sleep(0.4)
    return wait_for("the window '%s' in the accessibility tree" % title, lambda: window(title))


def wait_gone(title):
    wait_for("the window '%s' to close" % title, lambda: x_window(title) is None)


def focused(win):
    """The control that has the keys, or the current entry of a list that has them."""
    found = None
    for node in descendants(win):
        if not has(node, pyatspi.STATE_FOCUSED) or not has(node, pyatspi.STATE_SHOWING):
            continue
        if node.getRole() == pyatspi.ROLE_LIST_ITEM and not has(node.parent, pyatspi.STATE_FOCUSED):
            continue
        found = node
    return found


def find(win, role, name):
    for node in descendants(win):
        if node.getRole() == role and node.name == name:
            return node
    return None


def text_of(node):
    try:
        text = node.queryText()
    except NotImplementedError:
        return None
    return text.getText(0, -1)


def only_a_value(node):
    """Whether the node's name is no more than the value it holds."""
    name = node.name.strip()
    if name.isdigit():
        return True
    text = text_of(node)
    if text and text.strip() == name:
        return True
    if node.getRole() == pyatspi.ROLE_COMBO_BOX:
        entries = {d.name.strip() for d in descendants(node) if d.getRole() in ENTRY_ROLES}
        if name in entries:
            return True
    try:
        if ("%g" % node.queryValue().currentValue) == name:
            return True
    except NotImplementedError:
        pass
    return False


def check(win, where=None):
    """Walks the window's shown controls and notes what a screen reader could not use."""
    where = where or win.name
    walked = 0
    for node in descendants(win):
        if not has(node, pyatspi.STATE_SHOWING):
            continue
        walked += 1
        role = node.getRole()
        if has(node, pyatspi.STATE_FOCUSABLE) and role not in ENTRY_ROLES:
            if not node.name.strip():
                PROBLEMS.append("%s: a focusable %s has no name" % (where, node.getRoleName()))
            elif only_a_value(node):
                PROBLEMS.append("%s: %s is named by its value alone" % (where, describe(node)))
        if role in CHOICE_ROLES and has(node, pyatspi.STATE_ENABLED) and not actions(node):
            PROBLEMS.append("%s: %s takes a choice but offers no action" % (where, describe(node)))
    if walked == 0:
        PROBLEMS.append("%s: nothing shown in the tree" % where)
    print("walked %s: %d shown nodes" % (where, walked))


def expect(condition, message):
    if not condition:
        PROBLEMS.append(message)
    return condition


def open_and_check(keys, title, close=("Escape",)):
    key(*keys)
    win = wait_window(title)
    check(win)
    if close:
        key(*close)
        wait_gone(title)
    return win


def editor_text(main):
    editor = wait_for("the editor", lambda: find(main, pyatspi.ROLE_TEXT, "エディタ"))
    return text_of(editor)


def tab_to(win, predicate, what, limit=20, back=False):
    for _ in range(limit):
        node = focused(win)
        if node is not None and predicate(node):
            return node
        key("shift+Tab" if back else "Tab")
        time.sleep(0.1)
    fail_now("Tab never reached " + what)


MAIN = "Brisvane Shortcut Editor"
BUILDER = "textin関数ダイアログボックス"


def palette_by_keyboard(main):
    """Picks red in the builder's palette with the keys alone and checks the statement that arrives."""
    key("ctrl+End", "Return")
    type_text("pick")
    key("shift+Home")
    key("alt+s", "t")
    builder = wait_window(BUILDER)
    cell = tab_to(builder, lambda n: n.getRole() == pyatspi.ROLE_RADIO_BUTTON and n.parent.name == "色",
                  "a colour cell")
    expect(cell.name == "薄い緑" and has(cell, pyatspi.STATE_CHECKED),
           "Tab entered the palette on %s, not on the chosen light green" % describe(cell))
    key("Right", "Right")
    cell = focused(builder)
    expect(cell is not None and cell.name == "赤" and not has(cell, pyatspi.STATE_CHECKED),
           "two steps right of light green: %s" % (describe(cell) if cell else "no focus"))
    shot("palette", BUILDER)
    key("space")
    red = wait_for("red to be chosen", lambda: find(builder, pyatspi.ROLE_RADIO_BUTTON, "赤"))
    wait_for("red checked", lambda: has(red, pyatspi.STATE_CHECKED), 5)
    green = find(builder, pyatspi.ROLE_RADIO_BUTTON, "薄い緑")
    expect(not has(green, pyatspi.STATE_CHECKED), "light green is still checked after red was picked")
    # Enter on a cell picks it; on the next control it presses 挿入.
    key("Tab", "Return")
    wait_gone(BUILDER)
    statement = "textin={\\fs22\\cf6\\f2\\ql pick}"
    wait_for("the statement in the editor: " + statement,
             lambda: editor_text(main).replace("\r", "").split("\n")[-1] == statement, 10)


def preview(main):
    """The preview window: a window holding a list whose rows say their line and text."""
    key("F5")
    win = wait_for("the preview in the tree", lambda: window("プレビュー"))
    expect(win.getRole() in (pyatspi.ROLE_FRAME, pyatspi.ROLE_WINDOW),
           "the preview window is a %s" % win.getRoleName())
    entries = wait_for("the preview's list",
                       lambda: next((n for n in descendants(win) if n.getRole() == pyatspi.ROLE_LIST), None))
    rows = [r.name for r in children(entries)]
    expect(rows[:3] == ["2行目 bold", "4行目 italic", "5行目 plain"], "the preview's rows say %s" % rows)
    check(win)
    # F5 again gives it the keys; the arrow keys move the current row and
    # Enter takes the caret to its line.
    key("F5")
    wait_for("the preview's list to have the keys", lambda: has(entries, pyatspi.STATE_FOCUSED))
    key("Home", "Down")
    row = wait_for("a current row", lambda: focused(win))
    expect(row.name == "4行目 italic", "Home, Down: the current row is %s" % describe(row))
    key("Down")
    row = wait_for("the next row", lambda: focused(win) if focused(win).name != "4行目 italic" else None)
    expect(row.name == "5行目 plain" and has(row, pyatspi.STATE_SELECTED),
           "Down again: the current row is %s" % describe(row))
    shot("preview", "プレビュー")
    key("Return")
    editor = find(main, pyatspi.ROLE_TEXT, "エディタ")
    wait_for("the editor to have the keys", lambda: has(editor, pyatspi.STATE_FOCUSED))
    before = editor.queryText().getText(0, editor.queryText().caretOffset).replace("\r", "")
    expect(before.count("\n") == 4, "Enter on the fifth line's row put the caret on line %d" % (before.count("\n") + 1))
    key("F5")
    wait_for("the preview's list to have the keys", lambda: has(entries, pyatspi.STATE_FOCUSED))
    key("Escape")
    wait_gone("プレビュー")


def textin_builder():
    key("alt+s", "t")
    builder = wait_window(BUILDER)
    # In this order each page's access key is its own: page 2 has an N of its own.
    for page, access in ((1, "alt+t"), (3, "alt+n"), (2, "alt+l"), (4, "alt+e")):
        key(access)
        time.sleep(0.3)
        check(builder, "%s, page %d" % (BUILDER, page))
        if page in (1, 3):
            cells = [n for n in descendants(builder) if n.getRole() == pyatspi.ROLE_RADIO_BUTTON
                     and n.parent.name == "色" and has(n, pyatspi.STATE_SHOWING)]
            expect(len(cells) == 17, "page %d shows %d colour cells" % (page, len(cells)))
            expect([c.name for c in cells if has(c, pyatspi.STATE_CHECKED)] == ["薄い緑"],
                   "page %d: the chosen colour is not light green alone" % page)
    expect(all(n.name for n in descendants(builder) if n.getRole() == pyatspi.ROLE_FRAME),
           "the builder has an unnamed frame")
    key("Escape")
    wait_gone(BUILDER)
    # Page 4's buttons, reached with Tab and pressed with Space.
    for caption, title in (("インデント...", "インデント"), ("行間設定...", "行間設定"), ("書式設定...", "書式設定")):
        key("alt+s", "t")
        builder = wait_window(BUILDER)
        key("alt+e")
        tab_to(builder, lambda n: n.name == caption, caption)
        key("space")
        check(wait_window(title))
        key("Escape")
        wait_gone(title)


def session():
    main = wait_window(MAIN)
    check(main)
    key("ctrl+r")
    time.sleep(0.5)
    check(main, "the find bar")
    key("Escape")

    preview(main)
    open_and_check(["ctrl+g"], "指定行へ移動")
    open_and_check(["alt+s", "d"], "Dialog関数")
    insertion = open_and_check(["alt+s", "i"], "挿入場所の追加", close=None)
    instruction = next(n for n in descendants(insertion) if n.getRole() == pyatspi.ROLE_LABEL)
    expect("\u3000" not in instruction.name, "the insertion-target dialog's instruction reads its layout spaces")
    expect(all(n.name for n in descendants(insertion) if n.getRole() == pyatspi.ROLE_FRAME),
           "the insertion-target dialog has unnamed frames")
    key("Escape")
    wait_gone("挿入場所の追加")
    for keys, title in ((["alt+s", "m"], "menubmp"), (["alt+s", "r"], "word")):
        win = open_and_check(keys, title, close=None)
        box = next((n for n in descendants(win) if n.getRole() == pyatspi.ROLE_COMBO_BOX), None)
        expect(box is not None and box.name == "数値を指定して下さい。",
               "%s: the number box is %s" % (title, describe(box) if box else "missing"))
        key("Escape")
        wait_gone(title)
    open_and_check(["alt+s", "apostrophe"], "'関数")
    textin_builder()
    palette_by_keyboard(main)
    open_and_check(["alt+e", "Escape", "alt+e", "f"], "フォントの指定")
    about = open_and_check(["alt+h", "v"], "ﾊﾞｰｼﾞｮﾝ情報", close=None)
    drives = [n.name for n in descendants(about) if n.getRole() == pyatspi.ROLE_LIST_ITEM]
    expect(drives and not any(d.startswith("//") for d in drives), "the About box lists the drives %s" % drives)
    key("Escape")
    wait_gone("ﾊﾞｰｼﾞｮﾝ情報")
    open_and_check(["F1"], "Brisvane Shortcut Editor ヘルプ")
    # The problem list below the editor.
    key("ctrl+shift+m")
    time.sleep(0.5)
    check(main, "the problem list")
    key("Escape")

    # A new document: the question about the changed one, then the method
    # dialog, which opens on the checked option, then the wizard.
    key("ctrl+n")
    check(wait_window("新規ショートカットの作成"))
    key("alt+y")
    method = wait_window("新規ショートカット作成方法の選択")
    check(method)
    first = wait_for("the focus in the method dialog", lambda: focused(method))
    expect(first.name == "ウィザードを使用" and has(first, pyatspi.STATE_CHECKED),
           "the method dialog opens on %s" % describe(first))
    key("Return")
    check(wait_window("新規ショートカット作成ウィザード"))
    key("Escape")
    wait_gone("新規ショートカット作成ウィザード")
    wait_window(MAIN)
    key("alt+f", "e")


def chooser():
    check(wait_window("複数のドラッグ＆ドロップされたファイル"))
    key("Escape")
    wait_window(MAIN)
    key("alt+f", "e")


if __name__ == "__main__":
    wait_for("the program on the accessibility bus", program, 30)
    {"main": session, "chooser": chooser}[sys.argv[1]]()
    if PROBLEMS:
        fail_now("%d problems a screen reader would meet" % len(PROBLEMS))
    print("no problems")
