"""What a blind user hears: Orca, the screen reader, reads the running program while it is driven
from the keyboard (xdotool), and what Orca speaks is read from its debug log. Walks one
conversion, every Tab stop, mode changes, an error and the about box; prints the transcript and
fails on every utterance that is missing, cut short or out of order.

Orca speaks through speech-dispatcher and espeak-ng into a null sound device, in a home folder of
its own, so that nothing of the user's own set-up reaches it."""
import os
import re
import shutil
import subprocess
import sys
import time

import gi

import reader_session
from reader_session import (PATIENCE, failures, finish, opened, scratch, start_program,
                            stand_in_for_users_orca, wait_for)

home = os.path.join(scratch, "home")
log_path = os.path.join(home, "orca-debug.log")


def prepare_home():
    """A home for Orca and speech-dispatcher: sound to a null device, speech by espeak-ng."""
    os.makedirs(home)
    with open(os.path.join(home, ".asoundrc"), "w") as f:
        f.write("pcm.!default { type null }\n")
    speechd = os.path.join(home, ".config", "speech-dispatcher")
    os.makedirs(speechd)
    with open("/etc/speech-dispatcher/speechd.conf") as f:
        lines = [line for line in f if not line.startswith("Include")]
    lines += ['Include "/etc/speech-dispatcher/clients/*.conf"\n',
              'AudioOutputMethod "alsa"\n',
              'AddModule "espeak-ng" "sd_espeak-ng" "/etc/speech-dispatcher/modules/espeak-ng.conf"\n',
              'DefaultModule espeak-ng\n']
    with open(os.path.join(speechd, "speechd.conf"), "w") as f:
        f.writelines(lines)


class Speech:
    """Orca's utterances as its debug log has them, read as the log grows. An utterance may run
    over several lines of the log; only whole lines are read. And, from Orca 48 on, the events
    Orca has queued and those it has taken from its queue, by their number in it."""

    START = "SPEECH OUTPUT: '"
    END = re.compile(r"'\s*\{'established'")
    # An event queued or taken, by its number; the end of an event's handling (or of a handling
    # that ended in an exception: the next try finds the queue empty).
    # Orca's start-up done, its event loop about to run (Orca 43, Orca 48).
    LISTENING = re.compile(r"ORCA: Starting (ATSPI registry|Atspi main event loop)")
    QUEUE = re.compile(r"EVENT MANAGER: (Queued|Dequeued) .*?priority: \d+, counter: (\d+)"
                       r"|(FINISHED PRIORITY-|Attempted dequeue, but the event queue is empty)",
                       re.S)

    def __init__(self, path, speaker):
        self.path = path
        self.speaker = speaker  # the Orca process that writes the log
        self.offset = 0
        self.pending = ""  # read, not yet taken apart
        self.heard = []    # every utterance so far
        self.read = 0      # how many of them a check has gone past
        self.queued, self.dequeued = set(), set()
        self.handling = False  # an event taken from the queue and not yet handled
        self.listening = False
        self.queue_pending = ""

    def poll(self):
        try:
            with open(self.path, "rb") as f:
                f.seek(self.offset)
                chunk = f.read()
        except FileNotFoundError:
            return
        end = chunk.rfind(b"\n")
        if end < 0:
            return
        self.offset += end + 1
        text = chunk[:end + 1].decode("utf-8", "replace")
        self.pending += text
        self.queue_pending += text
        self.listening = self.listening or bool(self.LISTENING.search(text))
        taken = 0
        for match in self.QUEUE.finditer(self.queue_pending):
            if match[3]:
                self.handling = False
            elif match[1] == "Queued":
                self.queued.add(int(match[2]))
            else:
                self.dequeued.add(int(match[2]))
                self.handling = True
            taken = match.end()
        rest = self.queue_pending[taken:]
        self.queue_pending = rest[max(rest.rfind("EVENT MANAGER: "), 0):]
        while True:
            start = self.pending.find(self.START)
            if start < 0:
                self.pending = ""
                return
            close = self.END.search(self.pending, start)
            if not close:
                self.pending = self.pending[start:]
                return
            utterance = self.pending[start + len(self.START):close.start()]
            # The log indents the lines after the first.
            self.heard.append(re.sub(r"\n\s+", "\n", utterance).strip())
            self.pending = self.pending[close.end():]

    def until(self, ready, failure):
        """Reads the log until ready() holds, within the patience; else the walk ends there,
        failing with failure() (at once when Orca itself has ended)."""
        end = time.monotonic() + PATIENCE
        while True:
            self.poll()
            if ready():
                return
            ended = self.speaker.poll() is not None
            if ended or time.monotonic() > end:
                failures.append(failure()
                                + (f"; Orca ended ({self.speaker.returncode})" if ended else ""))
                raise SystemExit
            time.sleep(0.05)

    def listening_for_events(self):
        """Waits until Orca's start-up is over. Orca says "Screen reader on" before it has looked
        for the active window; a program whose window is up by then is taken as already there:
        Orca 48 names the window, and takes the focused field as its focus without a word, so
        that the field's own focus event is no change."""
        self.until(lambda: self.listening, lambda: "Orca's start-up never ended")

    def caught_up(self, what):
        """Waits until Orca has taken from its queue, and handled, every event it had queued.
        Orca 48 takes them by priority: a caret moved in a field while a dialog opened waits
        behind the dialog's events, and once the dialog has closed and the field has the focus
        again, Orca makes the field its focus without a word (default.py's on_caret_moved) and
        then hears the field's own focus event as no change. A key pressed before Orca is
        through with what came before would then go unheard where a person, who waits for the
        screen reader, hears it. (Orca 43 takes events in the order they come, and logs no
        numbers: nothing to wait for.)"""
        self.until(lambda: self.queued <= self.dequeued and not self.handling,
                   lambda: f"before {what}: Orca is not through with its events: left in its "
                           f"queue {sorted(self.queued - self.dequeued)[:10]}, one in hand: "
                           f"{self.handling}")

    def expect(self, *utterances, what, once=False):
        """Waits until the utterances are heard in this order after what was last checked; each
        is a whole utterance (a trailing full stop aside) or a compiled pattern. With once, none
        of them may be heard twice in that stretch (a value spoken again)."""
        end = time.monotonic() + PATIENCE
        while True:
            self.poll()
            position = self.read
            found = []
            for wanted in utterances:
                while position < len(self.heard) and not matches(self.heard[position], wanted):
                    position += 1
                if position == len(self.heard):
                    break
                found.append(self.heard[position])
                position += 1
            if len(found) == len(utterances):
                stretch = self.heard[self.read:position]
                print(f"  {what}: " + " | ".join(stretch))
                self.read = position
                repeated = [u for u in utterances
                            if sum(matches(heard, u) for heard in stretch) > 1]
                if once and repeated:
                    failures.append(f"{what}: heard {[describe(u) for u in repeated]} more than "
                                    f"once: {stretch}")
                return found
            # What comes after a step stands on it: the walk ends at the first step not heard,
            # within that step's own time, or at once when Orca itself has ended.
            ended = self.speaker.poll() is not None
            if ended or time.monotonic() > end:
                failures.append(f"{what}: expected {[describe(u) for u in utterances]}, "
                                f"heard {self.heard[self.read:]}"
                                + (f"; Orca ended ({self.speaker.returncode})" if ended else ""))
                print(f"  {what}: NOT HEARD; heard " + " | ".join(self.heard[self.read:]))
                raise SystemExit
            time.sleep(0.05)


def spoken_role(name):
    """The word Orca says for an AT-SPI role: the role's name from the accessibility libraries it
    runs with, asked for as Orca asks (Orca 48 of AT-SPI: "button" in 2.56; Orca 43 of ATK, by the
    role's AT-SPI name: "push button"). The word is the screen reader's; the role is the
    program's, and a control of another role is heard with another word."""
    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi
    role = getattr(Atspi.Role, name)
    if hasattr(Atspi, "role_get_localized_name"):
        return Atspi.role_get_localized_name(role)
    gi.require_version("Atk", "1.0")
    from gi.repository import Atk
    return Atk.role_get_localized_name(Atk.role_for_name(Atspi.role_get_name(role)))


def orca_version():
    """The installed Orca's major version: "43.1" (Orca 43), "Orca version 48.1, ..." (Orca 48)."""
    out = subprocess.run(["orca", "--version"], capture_output=True, text=True).stdout
    return int(re.search(r"(\d+)\.\d+", out).group(1))


ORCA = orca_version()


def focused_radio(name):
    """What Orca says of a radio button, checked, that takes the focus: its name, then its role
    and state; Orca 48 says them as one utterance, Orca 43 as two."""
    if ORCA >= 48:
        return [f"{name} selected radio button"]
    return [name, "selected radio button"]


def mode_chosen(mode, *field):
    """What Orca says when a mode chosen with the arrow keys moves the focus to a field: the new
    mode's name, from the program's notice, and the field (its name, and its value if it has
    one). Orca 43 speaks the notice first; Orca 48 the focus first."""
    return [mode, *field] if ORCA < 48 else [*field, mode]


def window_again():
    """What Orca says of the main window when the focus comes back to it from a dialog: its title
    and role (Orca 43). Orca 48 says the title alone when it takes the focus event first, as the
    focused field's surroundings, and the title and role when it takes the window's activation
    first; which comes first is up to its event queue."""
    return re.compile("^Zelvato - Gregorian / Solar Hijri Date Converter"
                      + (" frame" if ORCA < 48 else "( frame)?") + "$")


def link_in_box():
    """What Orca says of the about box's link as the box opens: its name and role, then its
    description. Orca 48 leaves a description out when it takes the object for the one it last
    presented, and keeps what it found of an object's description for two seconds; under the
    load of a cold route it once said the link without its description. There the description
    is not required; the AT-SPI suite checks the link's description itself."""
    link = re.compile(r" link$")
    return [link, "Click to open the website"] if ORCA < 48 else [link]


def matches(heard, wanted):
    heard = heard.strip().rstrip(".")
    if isinstance(wanted, re.Pattern):
        return wanted.search(heard) is not None
    return heard == wanted.rstrip(".")


def describe(wanted):
    return wanted.pattern if isinstance(wanted, re.Pattern) else wanted


prepare_home()
orca_environment = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                        XDG_DATA_HOME=os.path.join(home, ".local", "share"),
                        XDG_CACHE_HOME=os.path.join(home, ".cache"))
# Orca itself, unchanged, but with its debug log written line by line rather than in blocks, so
# that what it speaks can be read as it speaks it.
ORCA_RUNNER = """
import builtins, runpy, sys
log = sys.argv[1]
plain_open = builtins.open
def line_buffered(file, mode="r", *args, **kwargs):
    if file == log and "w" in mode:
        kwargs["buffering"] = 1
    return plain_open(file, mode, *args, **kwargs)
builtins.open = line_buffered
sys.argv = ["orca", "--debug-file=" + log]
runpy.run_path("/usr/bin/orca", run_name="__main__")
"""
# Orca refuses to start beside another Orca of the same user, and with --replace it kills every
# other one, the user's own screen reader among them. So the test's Orca runs in a process
# namespace of its own: it sees no other Orca, none sees it, and it ends with the namespace.
# (Root makes the namespace itself; anyone else through a user namespace that maps them to
# themselves.)
apart = ["unshare", "--pid", "--mount-proc", "--kill-child"]
if os.geteuid() != 0:
    apart.insert(1, "--map-current-user")
# And an Orca of this user that was running before must run on after: here a stand-in for it,
# a process named orca as Orca names itself.
users_orca = stand_in_for_users_orca()
orca = subprocess.Popen(apart + ["/usr/bin/python3", "-c", ORCA_RUNNER, log_path],
                        env=orca_environment, stdout=subprocess.DEVNULL,
                        stderr=open(os.path.join(home, "orca.err"), "w"))
speech = Speech(log_path, orca)


def key(*keys):
    speech.caught_up(" ".join(keys))
    reader_session.key(*keys)


def type_text(text):
    speech.caught_up(f"typing {text}")
    reader_session.type_text(text)


program = None
PUSH_BUTTON = spoken_role("PUSH_BUTTON")
try:
    print("Orca starts:")
    speech.expect("Screen reader on", what="start")
    speech.listening_for_events()

    program = start_program()
    speech.expect(re.compile("Date Converter frame"), "Gregorian year text", what="the window")

    print("One conversion, 21 March 2021:")
    type_text("2021")
    speech.expect("2", "0", "2", "1", what="typing the year")
    key("Tab")
    speech.expect("Gregorian month text", what="Tab")
    type_text("3")
    speech.expect("3", what="the month")
    key("Tab")
    speech.expect("Gregorian day text", what="Tab")
    type_text("21")
    speech.expect("2", "1", what="the day")
    key("Tab")
    speech.expect(f"= {PUSH_BUTTON}", "Converts the date typed on one side to the other calendar",
                  what="the button")
    key("Return")
    speech.expect("1 Farvardin 1400, Sunday", what="pressing Enter on \"=\"")

    print("Every Tab stop after it:")
    stops = [("Solar Hijri year read only text", "1400"),
             ("Solar Hijri month read only text", "1"),
             ("Solar Hijri day read only text", "1"),
             ("Weekday name, English read only text", "Sunday"),
             ("Weekday name, Persian read only text", "\u064A\u0643\u0634\u0646\u0628\u0647"),
             ("Gregorian month name, English read only text", "March"),
             ("Solar Hijri month name, Persian read only text",
              "\u0641\u0631\u0648\u0631\u062F\u064A\u0646"),
             ("Gregorian month name, Persian read only text", "\u0645\u0627\u0631\u0633"),
             ("Solar Hijri month name, English read only text", "Farvardin"),
             focused_radio("Gregorian To Solar-Hijri, Latin digits"),
             ("Gregorian year text", "2021")]
    for stop in stops:
        key("Tab")
        speech.expect("tab", *stop, what=f"Tab to {stop[0]!r}")

    print("A mode chosen with the arrow keys:")
    key("shift+Tab")
    speech.expect(focused_radio("Gregorian To Solar-Hijri, Latin digits")[0],
                  what="back on the radio group")
    key("Down")
    speech.expect(*mode_chosen("Solar-Hijri To Gregorian, Latin digits", "Solar Hijri year text",
                               "1400"), what="Down", once=True)

    print("An error:")
    key("Tab")
    speech.expect("Solar Hijri month text", "1", what="the month")
    key("BackSpace")
    type_text("13")
    speech.expect("backspace", "1", "3", what="13 for the month")
    key("shift+Tab")
    speech.expect("Solar Hijri year text", what="Shift+Tab")
    key("shift+Tab")
    speech.expect(f"= {PUSH_BUTTON}", what="Shift+Tab")
    key("Return")
    speech.expect("alert Error",
                  "\u0645\u0642\u062F\u0627\u0631 \u0645\u0627\u0647 \u0645\u0639\u062A\u0628\u0631 "
                  "\u0646\u064A\u0633\u062A\nInvalid month value",
                  f"OK {PUSH_BUTTON}", what="pressing Enter on \"=\"")
    key("Return")
    # Back in the window, the focus is on the Gregorian year, a result field emptied by the error.
    speech.expect("Gregorian year read only text", what="the dialog closed")

    print("Persian digits:")
    key("shift+Tab")
    speech.expect(focused_radio("Solar-Hijri To Gregorian, Latin digits")[0],
                  what="Shift+Tab to the radio group")
    key("Down")
    speech.expect(*mode_chosen("Gregorian To Solar-Hijri, Persian digits", "Gregorian year text"),
                  what="Down", once=True)
    type_text("2021")
    speech.expect("2", "0", "2", "1", what="typing the year")
    key("Tab")
    speech.expect("Gregorian month text", what="Tab")
    key("shift+Tab")
    speech.expect("Gregorian year text", "\u06F2\u06F0\u06F2\u06F1", what="Shift+Tab")

    print("The about box:")
    # Key by key, each once the last has been heard: Qt hands each key to the screen reader
    # before it acts on it, and a chord like Alt+H can arrive with its keys apart.
    key("F10")
    speech.expect(re.compile("^Help"), what="F10")
    key("Down")
    speech.expect(re.compile("^WWW"), what="Down")
    key("Down")
    speech.expect(re.compile("^About"), what="Down")
    key("Return")
    speech.expect(re.compile(r"^About Zelvato dialog .*Built with"), *link_in_box(),
                  what="the box opens")
    key("Return")
    wait_for(opened, "the web page to open")
    key("Escape")
    # The Escape came after the Enter: once the box has gone, every click Enter made has been.
    # The focus is back on the field the box was opened from. Whether Orca names the window
    # first is its own choice: in most runs it does (window_again()), but once, under the load of
    # two test commands side by side, Orca 43 said the field alone.
    speech.expect("Gregorian year text", what="Escape")
    print(f"  Enter on the link opened: {opened()}")
    if len(opened()) != 1:
        failures.append(f"Enter on the link opened {opened()}: the page once")

    # The fields' language reaches Orca: it asks for a Persian voice for the Persian values and
    # an English one for the English names (Orca 43 then speaks both in its default voice).
    with open(log_path, encoding="utf-8", errors="replace") as f:
        asked = set(re.findall(r"voice requested with language='(\w+)'", f.read()))
    print(f"Languages Orca was told of: {sorted(asked)}")
    if not {"fa", "en"} <= asked:
        failures.append(f"Orca was told of the languages {sorted(asked)}, not Persian and English")
finally:
    keep = os.environ.get("ZELVATO_ORCA_LOG_COPY")
    if failures and keep:
        shutil.copy(log_path, keep)
        shutil.copy(os.path.join(home, "orca.err"), keep + ".err")
    if users_orca.poll() is not None:
        failures.append("the test's Orca ended another Orca of this user")
    if failures:
        with open(os.path.join(home, "orca.err"), errors="replace") as err:
            print("What Orca (and what started it) wrote on its standard error, last lines:")
            print("".join(err.readlines()[-15:]))
    finish(program, orca, users_orca)
