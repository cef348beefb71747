"""What a screen reader receives from the real program over the
accessibility bus (AT-SPI): the tree of roles, names, descriptions, label
relations and states, then the events that pressing Put, Random and Put
again through AT-SPI's own Action interface sends, exactly and once each.
Runs with Debian's python3-pyatspi; screen_reader_bus.sh starts the program
on a private X server and session bus first.

It waits for what it needs, never for a fixed time: the window on the bus,
the registry's record of its listeners, each command's notification, and an
answer from the program after the last one; each within DEADLINE seconds,
or it fails naming what did not arrive."""

import atexit
import os
import subprocess
import sys
import time
import traceback

import pyatspi
from gi.repository import Gio, GLib

# Long enough for a busy two-core machine; nothing here takes a second when
# the machine is idle.
DEADLINE = 30

passed = 0
failures = []


def check(condition, what):
    global passed
    print(("ok   " if condition else "FAIL ") + what)
    if condition:
        passed += 1
    else:
        failures.append(what)


def crashed(kind, value, trace):
    """An error that ends the test early counts as one more failed check."""
    traceback.print_exception(kind, value, trace)
    check(False, f"the test runs to its end (it stopped on {kind.__name__})")


def summary():
    """The closing line, which CI reads: the checks made, counted."""
    print(f"{passed} passed, {len(failures)} failed", flush=True)


sys.excepthook = crashed
atexit.register(summary)


def program_ended():
    """Whether the program, whose process id screen_reader_bus.sh gives, ended."""
    try:
        os.kill(int(os.environ.get("VARNELLE_PID", os.getpid())), 0)
        return False
    except ProcessLookupError:
        return True


def wait_for(what, found):
    """Asks found() until it gives something, for at most DEADLINE seconds,
    and not once the program has ended."""
    end = time.monotonic() + DEADLINE
    while time.monotonic() < end and not program_ended():
        result = found()
        if result:
            return result
        time.sleep(0.05)  # between two looks, not a wait for anything
    check(False, what + (", before the program ended" if program_ended() else f" within {DEADLINE} s"))
    sys.exit(1)


def shown_window():
    """The program, once its window is on the bus and showing."""
    for app in pyatspi.Registry.getDesktop(0):
        try:
            if app is not None and app.name == "varnelle" and app.childCount > 0 and "showing" in states(app[0]):
                return app
        except GLib.Error:
            pass  # the program is still building its tree on the bus
    return None


def registered_events():
    """The event types that the registry tells programs someone listens to.
    The toolkit sends only those, and learns of new ones from the registry."""
    session = Gio.bus_get_sync(Gio.BusType.SESSION)
    address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                                GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, -1).unpack()[0]
    bus = Gio.DBusConnection.new_for_address_sync(
        address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION)
    reply = bus.call_sync("org.a11y.atspi.Registry", "/org/a11y/atspi/registry", "org.a11y.atspi.Registry",
                          "GetRegisteredEvents", None, None, Gio.DBusCallFlags.NONE, -1)
    bus.close_sync()
    return {event for _, event in reply.unpack()[0]}


def walk(obj):
    yield obj
    for child in obj:
        yield from walk(child)


def states(obj):
    return {pyatspi.stateToString(s) for s in obj.getState().getStates()}


def relations(obj):
    found = {}
    for relation in obj.getRelationSet():
        kind = pyatspi.relationToString(relation.getRelationType())
        found[kind] = [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return found


app = wait_for("the program's window showing on the accessibility bus", shown_window)
objects = [obj for obj in walk(app) if obj is not None]
by_name = {}
for obj in objects:
    by_name.setdefault((obj.getRoleName(), obj.name), obj)

window = app[0]
check(window.getRoleName() == "frame" and window.name == "Varnelle: Unbounded Queue",
      "the window is a frame named by its title")
panels = [obj for obj in window if obj.getRoleName() == "panel"]
check(len(panels) == 1, "the controls sit in one plain panel, not a nested frame")

for role, name in [("push button", "Clear"), ("push button", "RemFirst"), ("push button", "Put"),
                   ("push button", "Random"), ("text", "Value to put"), ("text", "Count"),
                   ("text", "History"), ("image", "Storage")]:
    obj = by_name.get((role, name))
    check(obj is not None and obj.description != "", f"{name} is a {role} with a description")

count = by_name[("text", "Count")]
label = by_name[("label", "Count")]
check(relations(count).get("labelled by") == ["Count"], "the Count field is labelled by its label")
check(relations(label).get("label for") == ["Count"], "the Count label is a label for its field")
check("read only" in states(count), "the Count field is read-only")
check("sensitive" not in states(by_name[("push button", "RemFirst")]),
      "RemFirst is greyed out on an empty queue")
check(not any("controller for" in relations(obj) for obj in objects if obj.getRoleName() == "push button"),
      "no button claims to control anything")
check(by_name[("image", "Storage")].description == "8 slots, no elements, head and tail at slot 0",
      "the picture describes the empty storage")

# The events of three commands, in order. Each command is pressed once the
# one before it has been announced, its last event.
events = []
commands = ["Put", "Random", "Put"]
deadline = None


def record(event):
    source = event.source
    # The toolkit's change events carry no new text, so what the client
    # library kept of the object may be stale.
    source.clearCache()
    role = source.getRoleName()
    if event.type.startswith("object:text-changed"):
        events.append((event.type, source.name, event.any_data))
    elif event.type == "object:state-changed:showing" and role == "notification" and event.detail1:
        events.append(("notification", source.name, None))
        GLib.idle_add(press_next if commands else settle)
    elif event.type == "object:property-change:accessible-description":
        events.append(("description", source.name, source.description))


listened = ["object:text-changed", "object:state-changed:showing", "object:property-change:accessible-description"]
pyatspi.Registry.registerEventListener(record, *listened)
# The registry's names for them: "Object:TextChanged:" and so on.
wanted = {"Object:TextChanged:", "Object:StateChanged:Showing", "Object:PropertyChange:AccessibleDescription"}
wait_for("the registry's record of the listeners", lambda: wanted <= registered_events())
# The program hears of them from the registry before it answers this.
check(count.queryText().getText(0, -1) == "0", "the Count field shows 0 before any command")


def press_next():
    """Presses the next command's button, through the Action interface."""
    global deadline
    if deadline is not None:
        GLib.source_remove(deadline)
    name = commands.pop(0)
    deadline = GLib.timeout_add_seconds(DEADLINE, missed, name)
    by_name[("push button", name)].queryAction().doAction(0)
    return False


def missed(name):
    check(False, f"a notification arrived within {DEADLINE} s of pressing {name}")
    pyatspi.Registry.stop()
    return False


def settle():
    """After the last notification: the program answers a question only
    after it has sent every event it had to send, so anything a command sent
    twice has arrived before this answer; the loop then delivers it."""
    global deadline
    if deadline is None:
        return False  # settled already; a notification came twice
    GLib.source_remove(deadline)
    deadline = None
    check(count.queryText().getText(0, -1) == "2", "the Count field shows 2 after two Puts")
    GLib.idle_add(pyatspi.Registry.stop)
    return False


GLib.idle_add(press_next)
pyatspi.Registry.start()

notifications = [e[1] for e in events if e[0] == "notification"]
check(len(notifications) == 3, f"one notification a command (got {notifications})")
check(notifications[:1] == ["Put 0. Count 1. queue, 0. 8 slots, 1 element at slot 0, head at slot 0, "
                            "tail at slot 1."],
      "Put announces its line, the count, the queue and the picture, with no sign a screen reader reads out")
check(len(notifications) > 1 and notifications[1].startswith("Value to put, "), "Random announces the new value")
log_lines = [e[2] for e in events if e[0] == "object:text-changed:insert" and e[1] == "History"]
check([line.strip() for line in log_lines[:3]] == ["Put 0", "Intern: [  0 __ __ __ __ __ __ __]", "Extern: [  0]"],
      "the log's new lines reach the bus, once each")
count_changes = [e for e in events if e[1] == "Count" and e[0].startswith("object:text-changed")]
check(len(count_changes) == 4, f"the count changes twice, a deletion and an insertion each (got {len(count_changes)})")
descriptions = [e[2] for e in events if e[0] == "description"]
check(descriptions == ["8 slots, 1 element at slot 0, head at slot 0, tail at slot 1",
                       "8 slots, 2 elements from slot 0 to slot 1, head at slot 0, tail at slot 2"],
      "the picture's description changes once a command that changes the queue")

# The storage window, opened by its key: a frame named by its title, its
# slots a list whose items are the slots; it opens on the head's slot, and
# a step through the slots is the next item taking the focus.
focused_items = []


def record_focus(event):
    if event.detail1 and event.source.getRoleName() == "list item":
        event.source.clearCache()
        focused_items.append(event.source.name)


def run_until(what, condition):
    """Runs the event loop until condition() holds, for at most DEADLINE
    seconds."""
    end = time.monotonic() + DEADLINE

    def look():
        if condition() or time.monotonic() > end or program_ended():
            pyatspi.Registry.stop()
            return False
        return True

    GLib.timeout_add(50, look)
    pyatspi.Registry.start()
    if not condition():
        check(False, f"{what} within {DEADLINE} s")
        sys.exit(1)


def key(name, window):
    """Presses the key NAME in the program's window of the title WINDOW,
    which takes the keyboard first: no window manager gives it."""
    subprocess.run(["xdotool", "search", "--name", f"^{window}$", "windowfocus", "--sync", "key", name], check=True)


pyatspi.Registry.registerEventListener(record_focus, "object:state-changed:focused")
wait_for("the registry's record of the focus listener", lambda: "Object:StateChanged:Focused" in registered_events())
key("F2", "Varnelle: Unbounded Queue")
run_until("the head's slot taking the focus as the storage window opens", lambda: focused_items)
storage = [w for w in app if w is not None and w.name == "Varnelle: Storage"]
check(len(storage) == 1 and storage[0].getRoleName() == "frame", "the storage window is a frame named by its title")
parts = {(obj.getRoleName(), obj.name): obj for obj in walk(storage[0]) if obj is not None} if storage else {}
slots = parts.get(("list", "Storage slots"))
check(slots is not None and slots.childCount == 8, "the slots are a list of 8 items")
check(slots is not None and "Shift+H" in slots.description and "Shift+T" in slots.description,
      "the list's description tells its keys")
check(focused_items[:1] == ["slot 0 of 8, element 1 of 2, value 0, head"],
      f"the window opens on the head's slot (got {focused_items[:1]})")
key("Right", "Varnelle: Storage")
run_until("the next slot taking the focus", lambda: len(focused_items) > 1)
check(focused_items[1].startswith("slot 1 of 8, element 2 of 2, value "),
      f"Right goes to slot 1 (got {focused_items[1]})")
check(all(("radio button", name) in parts for name in ("stays", "doubles", "halves")),
      "the capacity's choices are radio buttons")
score = [obj for (role, name), obj in parts.items() if role == "label" and name.endswith("predictions right")]
check(len(score) == 1 and "focusable" in states(score[0]), "the running score is reached by Tab")

sys.exit(1 if failures else 0)
