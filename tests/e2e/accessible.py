#!/usr/bin/python3
"""Drives a running Kronvakt through its accessibility tree (AT-SPI on the
session's message bus), where no X server lets xdotool type: under Wayland.

  accessible.py wait NAME                   a window or dialog named NAME is showing
  accessible.py gone NAME                   no window or dialog named NAME is showing
  accessible.py showing NAME...             the menu item at this path shows its menu
  accessible.py do ACTION NAME...           does ACTION ("press", "showMenu", ...) on
                                            the control at the path of names
  accessible.py answer WINDOW TEXT          writes TEXT into the dialog's line edit and
                                            presses its default button (or OK)
  accessible.py press-default WINDOW        presses the dialog's default (or OK, or only)
                                            button
  accessible.py tree                        prints the program's tree

A path is a window's name followed by the names of controls below it; a name
matches at any depth below the one before it. Every wait ends after 20 s with a
message and status 1.
"""
import sys
import time

from gi.repository import Gio, GLib

APPLICATION = "Kronvakt"
TIMEOUT = 20.0
STATE_SHOWING = 25  # AT-SPI's state numbers
STATE_DEFAULT = 9


def connect():
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                                None, GLib.VariantType("(s)"), 0, 5000, None).unpack()[0]
    flags = (Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT |
             Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION)
    return Gio.DBusConnection.new_for_address_sync(address, flags, None, None)


BUS = connect()


class Node:
    def __init__(self, bus_name, path):
        self.bus_name, self.path = bus_name, path

    def call(self, interface, method, args=None, reply="()"):
        return BUS.call_sync(self.bus_name, self.path, interface, method, args,
                             GLib.VariantType(reply), 0, 5000, None).unpack()

    def prop(self, interface, name):
        return self.call("org.freedesktop.DBus.Properties", "Get",
                         GLib.Variant("(ss)", (interface, name)), "(v)")[0]

    @property
    def name(self):
        return self.prop("org.a11y.atspi.Accessible", "Name")

    @property
    def role(self):
        return self.call("org.a11y.atspi.Accessible", "GetRoleName", None, "(s)")[0]

    def children(self):
        found = self.call("org.a11y.atspi.Accessible", "GetChildren", None, "(a(so))")[0]
        return [Node(bus_name, path) for bus_name, path in found]

    def has_state(self, state):
        words = self.call("org.a11y.atspi.Accessible", "GetState", None, "(au)")[0]
        return bool(words[state // 32] & (1 << (state % 32)))

    def descendants(self):
        for child in self.children():
            yield child
            yield from child.descendants()

    def do(self, action):
        names = [name for name, _, _ in
                 self.call("org.a11y.atspi.Action", "GetActions", None, "(a(sss))")[0]]
        if action not in names:
            raise LookupError(f"{self.name!r} has no action {action!r}, only {names}")
        # Sent without waiting for the answer: an action that opens a modal
        # dialog answers only once the dialog is closed.
        message = Gio.DBusMessage.new_method_call(self.bus_name, self.path, "org.a11y.atspi.Action",
                                                  "DoAction")
        message.set_body(GLib.Variant("(i)", (names.index(action),)))
        message.set_flags(Gio.DBusMessageFlags.NO_REPLY_EXPECTED)
        BUS.send_message(message, Gio.DBusSendMessageFlags.NONE)
        BUS.flush_sync(None)


def application():
    root = Node("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")
    for child in root.children():
        try:
            if child.name == APPLICATION:
                return child
        except GLib.Error:
            pass  # an application that has just gone
    return None


def showing_windows():
    app = application()
    if app is None:
        return []
    return [window for window in app.children() if window.has_state(STATE_SHOWING)]


def find(path):
    """The control at the path (window name, then names below it), or None."""
    for window in showing_windows():
        if window.name != path[0]:
            continue
        node = window
        for name in path[1:]:
            node = next((d for d in node.descendants() if d.name == name), None)
            if node is None:
                break
        if node is not None:
            return node
    return None


def wait_for(what, test):
    deadline = time.monotonic() + TIMEOUT
    while True:
        try:
            result = test()
        except GLib.Error:
            result = None  # the tree changed under the question: ask again
        if result:
            return result
        if time.monotonic() > deadline:
            sys.exit(f"accessible.py: {what} after {TIMEOUT:.0f} s")
        time.sleep(0.1)


def default_button(window):
    """The dialog's default button, else its OK, else its only one."""
    buttons = [d for d in window.descendants() if d.role == "push button"]
    chosen = ([b for b in buttons if b.has_state(STATE_DEFAULT)] or
              [b for b in buttons if b.name == "OK"] or buttons)
    if len(chosen) != 1:
        sys.exit(f"accessible.py: {window.name!r} has no one default button: "
                 f"{[b.name for b in buttons]}")
    return chosen[0]


def tree(node, depth=0):
    print("  " * depth + f"{node.role} {node.name!r}")
    for child in node.children():
        tree(child, depth + 1)


def main(argv):
    command, rest = argv[1], argv[2:]
    if command == "wait":
        wait_for(f"no window {rest[0]!r}", lambda: find(rest))
    elif command == "gone":
        wait_for(f"the window {rest[0]!r} is still there", lambda: find(rest) is None)
    elif command == "showing":
        def menu_shown():
            item = find(rest)
            return item is not None and any(c.has_state(STATE_SHOWING) for c in item.children())
        wait_for(f"the menu of {rest[-1]!r} does not show", menu_shown)
    elif command == "do":
        action, path = rest[0], rest[1:]
        wait_for(f"no control {' > '.join(path)!r}", lambda: find(path)).do(action)
    elif command == "answer":
        window = wait_for(f"no dialog {rest[0]!r}", lambda: find(rest[:1]))
        edit = next((d for d in window.descendants() if d.role == "text"), None)
        if edit is None:
            sys.exit(f"accessible.py: the dialog {rest[0]!r} has no line edit")
        edit.call("org.a11y.atspi.EditableText", "SetTextContents", GLib.Variant("(s)", (rest[1],)),
                  "(b)")
        default_button(window).do("Press")
    elif command == "press-default":
        window = wait_for(f"no dialog {rest[0]!r}", lambda: find(rest[:1]))
        default_button(window).do("Press")
    elif command == "tree":
        app = wait_for("no program on the bus", application)
        tree(app)
    else:
        sys.exit(f"accessible.py: unknown command {command}")


if __name__ == "__main__":
    main(sys.argv)
