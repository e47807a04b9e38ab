#!/usr/bin/python3
"""A person at a Wayland desktop, for the tests: moves the pointer, presses its button, types
keys and photographs the screen, on commands read from a Unix socket.

    wayland-seat.py mutter SOCKET   through the remote desktop and screen cast that mutter offers
                                    on the session bus (DBUS_SESSION_BUS_ADDRESS)
    wayland-seat.py x11 SOCKET      through the X server (DISPLAY) that a nested compositor's
                                    window fills, as weston's x11 backend has it

A client sends lines and gets one line back for each, "ok" or "error: WHY":
    move X Y         the pointer to screen pixel X, Y
    press / release  the left button
    key NAMES        X keysym names joined by "+", pressed in order and released in reverse
                     ("Escape", "Alt_L+h")
    down NAMES       the same keys pressed in order and held
    up NAMES         held keys released in reverse order
    shot FILE        the whole screen, as PNG, into FILE (which appears by rename)

The socket appears (by rename) once the seat can do all of it. Wayland gives no program the
screen's pixels or input of its own making; the compositor's own interfaces do, so the tests see
and drive the desktop as a person's devices would.
"""
import ctypes
import os
import re
import socket
import subprocess
import sys

BTN_LEFT = 0x110  # the kernel's code for the left button, which Wayland passes on


def keycodes():
    """Each keysym's key (an evdev code) on the default keymap (us), reached without a modifier:
    what a keyboard sends is a key, and the program reads it through the keymap the compositor
    gives it, which is that one."""
    xkb = ctypes.CDLL("libxkbcommon.so.0")
    xkb.xkb_context_new.restype = ctypes.c_void_p
    xkb.xkb_keymap_new_from_names.restype = ctypes.c_void_p
    xkb.xkb_keymap_new_from_names.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_int]
    xkb.xkb_keymap_key_get_syms_by_level.argtypes = [
        ctypes.c_void_p, ctypes.c_uint32, ctypes.c_uint32, ctypes.c_uint32,
        ctypes.POINTER(ctypes.POINTER(ctypes.c_uint32))]
    keymap = xkb.xkb_keymap_new_from_names(xkb.xkb_context_new(0), None, 0)
    if not keymap:
        raise RuntimeError("no default keymap")
    codes = {}
    for code in range(8, 256):
        syms = ctypes.POINTER(ctypes.c_uint32)()
        for i in range(xkb.xkb_keymap_key_get_syms_by_level(keymap, code, 0, 0,
                                                           ctypes.byref(syms))):
            codes.setdefault(syms[i], code - 8)
    return codes


def keysym(name):
    xkb = ctypes.CDLL("libxkbcommon.so.0")
    value = xkb.xkb_keysym_from_name(name.encode(), 0)
    if not value:
        raise ValueError("no keysym " + name)
    return value


class MutterSeat:
    """Input through a remote desktop session, pictures through its screen cast (PipeWire)."""

    RD = "org.gnome.Mutter.RemoteDesktop"
    SC = "org.gnome.Mutter.ScreenCast"

    def __init__(self):
        from gi.repository import Gio, GLib

        self.GLib = GLib
        self.codes = keycodes()
        self.bus = Gio.bus_get_sync(Gio.BusType.SESSION)
        self.session = self.call(self.RD, "/org/gnome/Mutter/RemoteDesktop", self.RD,
                                 "CreateSession", None, "(o)")[0]
        session_id = self.call(self.RD, self.session, "org.freedesktop.DBus.Properties", "Get",
                               GLib.Variant("(ss)", (self.RD + ".Session", "SessionId")),
                               "(v)")[0]
        cast = self.call(self.SC, "/org/gnome/Mutter/ScreenCast", self.SC, "CreateSession",
                         GLib.Variant("(a{sv})", ({"remote-desktop-session-id":
                                                   GLib.Variant("s", session_id)},)), "(o)")[0]
        # The monitor the pointer is on: headless mutter has the one virtual monitor.
        self.stream = self.call(self.SC, cast, self.SC + ".Session", "RecordMonitor",
                                GLib.Variant("(sa{sv})", ("", {})), "(o)")[0]
        loop = GLib.MainLoop()
        nodes = []

        def added(_connection, _sender, _path, _interface, _signal, parameters):
            nodes.append(parameters.unpack()[0])
            loop.quit()

        self.bus.signal_subscribe(self.SC, self.SC + ".Stream", "PipeWireStreamAdded",
                                  self.stream, None, 0, added)
        self.input("Start")
        GLib.timeout_add_seconds(30, loop.quit)
        loop.run()
        if not nodes:
            raise RuntimeError("the screen cast never started (is PipeWire running?)")
        self.node = nodes[0]
        # mutter gives its seat a keyboard only once the virtual one has sent a key, and a
        # program that connects later sees none until then: the first keys a test typed would
        # bring the keyboard, and be lost. So a key nobody reads (Shift), and the pointer to a
        # corner, before any program connects.
        self.key("Shift_L", True)
        self.key("Shift_L", False)
        self.move(0, 0)

    def call(self, name, path, interface, method, arguments, answer):
        reply = self.bus.call_sync(name, path, interface, method, arguments,
                                   self.GLib.VariantType(answer) if answer else None,
                                   0, -1, None)
        return reply.unpack() if reply else ()

    def input(self, method, signature="()", *arguments):
        self.call(self.RD, self.session, self.RD + ".Session", method,
                  self.GLib.Variant(signature, arguments), None)

    def move(self, x, y):
        self.input("NotifyPointerMotionAbsolute", "(sdd)", self.stream, float(x), float(y))

    def button(self, pressed):
        self.input("NotifyPointerButton", "(ib)", BTN_LEFT, pressed)

    def key(self, name, pressed):
        # By key, not by keysym: mutter drops keysyms it cannot yet place on its keymap, as it
        # does for a while after it starts.
        code = self.codes.get(keysym(name))
        if code is None:
            raise ValueError("no key gives %s without a modifier" % name)
        self.input("NotifyKeyboardKeycode", "(ub)", code, pressed)

    def shot(self, path):
        # A stream that has no first frame in 20 s is started again: once, under mutter 48 on a
        # loaded machine, one waited the whole minute it was given.
        for attempt in range(3):
            try:
                subprocess.run(["gst-launch-1.0", "-q", "pipewiresrc", "path=%d" % self.node,
                                "num-buffers=1", "!", "videoconvert", "!", "pngenc", "!",
                                "filesink", "location=" + path], check=True, timeout=20,
                               stdout=subprocess.DEVNULL)
                return
            except subprocess.TimeoutExpired:
                if attempt == 2:
                    raise


class X11Seat:
    """Input through the X server's test extension (xdotool), pictures of its root window: the
    compositor's window is the root's one child, and its output fills it."""

    def __init__(self):
        tree = subprocess.run(["xwininfo", "-root", "-children"], check=True,
                              capture_output=True, text=True).stdout
        found = re.search(r"^\s+0x[0-9a-f]+ .* (\d+)x(\d+)\+(-?\d+)\+(-?\d+) ", tree, re.M)
        if not found:
            raise RuntimeError("no compositor window on the X server:\n" + tree)
        width, height, self.left, self.top = map(int, found.groups())
        self.crop = "%dx%d+%d+%d" % (width, height, self.left, self.top)
        # weston's x11 backend moves its pointer by the X pointer's steps, and places it only
        # where the X pointer comes into its window. Its window opened under the X pointer, so
        # its pointer stands elsewhere until the X pointer leaves and comes in again: steps off
        # from the start would land every later one off by as much.
        root = subprocess.run(["xwininfo", "-root"], check=True, capture_output=True,
                              text=True).stdout
        screen = [int(re.search(r"^\s+%s: (\d+)" % side, root, re.M).group(1))
                  for side in ("Width", "Height")]
        if self.left + width >= screen[0] and self.top + height >= screen[1]:
            raise RuntimeError("the compositor's window leaves no room outside it on the screen")
        self.move_x(screen[0] - 1, screen[1] - 1)
        self.move(0, 0)

    def move(self, x, y):
        self.move_x(self.left + x, self.top + y)

    @staticmethod
    def move_x(x, y):
        # --sync waits for the pointer to move, and so for its whole timeout (15 s) when it is
        # already there.
        where = subprocess.run(["xdotool", "getmouselocation", "--shell"], check=True,
                               capture_output=True, text=True).stdout.split()
        if "X=%d" % x in where and "Y=%d" % y in where:
            return
        subprocess.run(["xdotool", "mousemove", "--sync", str(x), str(y)], check=True)

    def button(self, pressed):
        subprocess.run(["xdotool", "mousedown" if pressed else "mouseup", "1"], check=True)

    def key(self, name, pressed):
        subprocess.run(["xdotool", "keydown" if pressed else "keyup", name], check=True)

    def shot(self, path):
        subprocess.run(["import", "-silent", "-window", "root", "-crop", self.crop, "+repage",
                        "png:" + path], check=True, timeout=60)


def serve(seat, path):
    def answer(line):
        words = line.split()
        if not words:
            raise ValueError("empty command")
        command, arguments = words[0], words[1:]
        if command == "move":
            seat.move(int(arguments[0]), int(arguments[1]))
        elif command in ("press", "release"):
            seat.button(command == "press")
        elif command in ("key", "down", "up"):
            names = arguments[0].split("+")
            if command != "up":
                for name in names:
                    seat.key(name, True)
            if command != "down":
                for name in reversed(names):
                    seat.key(name, False)
        elif command == "shot":
            part = arguments[0] + ".part"
            seat.shot(part)
            os.rename(part, arguments[0])
        else:
            raise ValueError("unknown command " + command)

    server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    server.bind(path + ".new")
    server.listen()
    os.rename(path + ".new", path)
    while True:
        connection, _ = server.accept()
        with connection, connection.makefile("rw", encoding="utf-8") as stream:
            for line in stream:
                try:
                    answer(line)
                    stream.write("ok\n")
                except Exception as error:  # said to the test, which fails with it
                    stream.write("error: %s\n" % str(error).replace("\n", " "))
                stream.flush()


if __name__ == "__main__":
    serve(MutterSeat() if sys.argv[1] == "mutter" else X11Seat(), sys.argv[2])
