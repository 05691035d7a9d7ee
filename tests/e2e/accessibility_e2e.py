#!/usr/bin/python3
"""End-to-end test of what a screen reader learns from the real hueloom.

Builds, privately, the desktop a screen reader works in: an X server with a
window manager (the one hueloom_e2e.py starts), a D-Bus session bus, and on
it the accessibility bus: at-spi-bus-launcher, which starts a bus daemon of
its own, on which the AT-SPI registry is started when first asked for. Runs
hueloom there with Qt's accessibility bridge switched on and reads its
windows through AT-SPI (pyatspi), as a screen reader does: every control
named, no two alike in a window, the buttons without a caption described in
screen order. Presses buttons through their AT-SPI action, reads the name
box back through its text, and points at a swatch for its tooltip.

D-Bus starts the registry on its own, outside this script's children. The
script therefore takes over every process orphaned below it and, however it
ends, stops what it started and then whatever is left below it.

Needs Debian's python3-pyatspi, at-spi2-core and dbus-daemon besides the
tools of hueloom_e2e.py, whose pieces it reuses.
"""

import argparse
import ctypes
import importlib.util
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # nothing written into the source tree
import hueloom_e2e as e2e  # noqa: E402
from hueloom_e2e import Failure, expect, expect_equal, wait_until  # noqa: E402

BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
REQUIRED_TOOLS = e2e.REQUIRED_TOOLS + ("dbus-daemon", "dbus-send")

# The colour and icon buttons as a screen reader meets them, left to right.
COLOUR_BUTTONS = [
    "Own text colour of the place, appends ^0", "Red, appends ^1", "Green, appends ^2", "Yellow, appends ^3",
    "Blue, appends ^4", "Cyan, appends ^5", "Magenta, appends ^6", "White, appends ^7",
    "Grey, appends ^8",
]
ICON_BUTTONS = [
    "Machinegun icon, appends ^Iw01", "Shotgun icon, appends ^Iw02",
    "Hyperblaster icon, appends ^Iw03", "Grenade launcher icon, appends ^Iw04",
    "Nailgun icon, appends ^Iw05", "Rocket launcher icon, appends ^Iw06",
    "Railgun icon, appends ^Iw07", "Lightning gun icon, appends ^Iw08",
    "Gauntlet icon, appends ^Iw00",
]
TEXT_BOXES = {"Player name", "Bind key", "Bind line"}
CUSTOM_COLOURS_BUTTON = "Click here to choose your Custom colours"
SWATCH_NAME = re.compile(r"Custom colour (\^c\d\d\d)")

_PR_SET_CHILD_SUBREAPER = 36

pyatspi = None  # imported once the buses are up: it connects on import


# --- The buses

def _read_line(read_end, what):
    received = b""
    deadline = time.monotonic() + e2e.TIMEOUT
    while not received.endswith(b"\n"):
        remaining = deadline - time.monotonic()
        if remaining <= 0 or not select.select([read_end], [], [], remaining)[0]:
            raise Failure(f"timed out waiting for {what}")
        chunk = os.read(read_end, 256)
        if not chunk:
            raise Failure(f"no {what}: the process ended before giving it")
        received += chunk
    return received.decode().strip()


def _start_logged(command, env, folder, name, **options):
    with open(os.path.join(folder, f"{name}.log"), "wb") as log:
        return subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL, stdout=log,
                                stderr=subprocess.STDOUT,
                                preexec_fn=e2e._die_with_this_script, **options)


class AccessibleDesktop(e2e.Display):
    """The X server and window manager, a session bus and the accessibility
    bus; every program started here gets Qt's accessibility bridge."""

    def __init__(self, folder):
        super().__init__(folder)
        self.session_bus = None
        self.launcher = None
        self.bus_address = None

    def environment(self, home):
        env = super().environment(home)
        env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        # Settings from memory: nothing starts dconf on the session bus.
        env["GSETTINGS_BACKEND"] = "memory"
        if self.bus_address:
            env["DBUS_SESSION_BUS_ADDRESS"] = self.bus_address
        return env

    def start(self):
        super().start()
        read_end, write_end = os.pipe()
        self.session_bus = _start_logged(
            ["dbus-daemon", "--session", "--nofork", f"--print-address={write_end}"],
            self.env, self.folder, "session-bus", pass_fds=(write_end,))
        os.close(write_end)
        try:
            self.bus_address = _read_line(read_end, "the session bus's address")
        finally:
            os.close(read_end)
        self.env = self.environment(os.path.join(self.folder, "wm-home"))

        # Started here rather than by D-Bus activation, so it is ours to stop.
        self.launcher = _start_logged([BUS_LAUNCHER, "--launch-immediately"], self.env,
                                      self.folder, "bus-launcher")
        wait_until("the accessibility bus launcher on the session bus", lambda: (
            "true" in self.dbus_send("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                     "org.freedesktop.DBus.NameHasOwner",
                                     "string:org.a11y.Bus"), None))
        a11y_address = self.dbus_send("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus.GetAddress")
        expect(a11y_address.startswith("unix:"),
               f"the accessibility bus has no address: {a11y_address!r}")
        return a11y_address

    def dbus_send(self, destination, path, method, *arguments):
        return self.run(["dbus-send", "--session", f"--dest={destination}",
                         "--print-reply=literal", "--reply-timeout=2000", path, method,
                         *arguments], check=False).stdout.strip()

    def stop(self):
        for process in (self.launcher, self.session_bus):
            if process:
                e2e.stop_process(process)
        super().stop()


def stop_orphans():
    """Stops and collects what is left below this script: services D-Bus
    started, whose parents have gone, and which the kernel handed to us."""
    def children():
        found = []
        for entry in os.listdir("/proc"):
            if not entry.isdigit():
                continue
            try:
                with open(f"/proc/{entry}/stat") as stat:
                    # The command in brackets may hold blanks; the parent
                    # follows the state after its closing bracket.
                    fields = stat.read().rsplit(")", 1)[1].split()
            except OSError:
                continue
            if int(fields[1]) == os.getpid():
                found.append(int(entry))
        return found

    def collect():
        for pid in children():
            try:
                os.waitpid(pid, os.WNOHANG)
            except ChildProcessError:
                pass

    for sig in (signal.SIGTERM, signal.SIGKILL):
        for pid in children():
            try:
                os.kill(pid, sig)
            except ProcessLookupError:
                pass
        deadline = time.monotonic() + 5
        while children() and time.monotonic() < deadline:
            collect()
            time.sleep(e2e.POLL_INTERVAL)
    left = children()
    if left:
        print(f"processes that would not end: {left}")


# --- Reading the accessible tree

def application(app):
    """hueloom's application object on the accessibility bus."""
    def probe():
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            candidate = desktop.getChildAtIndex(index)
            if candidate is not None and candidate.get_process_id() == app.process.pid:
                return True, candidate
        return False, None
    return app.wait("hueloom on the accessibility bus", probe)


def accessible_window(app, accessible_app, title):
    def probe():
        found = [child for child in accessible_app if child is not None and child.name == title]
        return len(found) == 1, [child.name for child in accessible_app if child is not None]
    app.wait(f'one accessible window "{title}"', probe)
    return next(child for child in accessible_app if child is not None and child.name == title)


def controls(window_object):
    """Everything inside a window, depth first."""
    found = []
    for child in window_object:
        found.append(child)
        found.extend(controls(child))
    return found


def find(root, name, role=None):
    found = [item for item in controls(root)
             if item.name == name and (role is None or item.getRole() == role)]
    if len(found) != 1:
        raise Failure(f'expected one control "{name}", found {len(found)}')
    return found[0]


def extents(item):
    box = item.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def left_to_right(items):
    return [item.name for item in sorted(items, key=lambda item: extents(item)[0])]


def press(item):
    action = item.queryAction()
    names = [action.getName(index) for index in range(action.nActions)]
    expect("Press" in names, f'"{item.name}" offers no Press action, only {names}')
    action.doAction(names.index("Press"))


def expect_named_once(items, where):
    seen = {}
    for item in items:
        label = f"a {item.getRoleName()} in {where}"
        expect(item.name.strip(), f"{label} has no name")
        expect(item.name not in seen, f'two controls in {where} are called "{item.name}"')
        seen[item.name] = item


def expect_described(item):
    expect(item.description.strip(), f'"{item.name}" shows no caption and has no description')


# --- The cases. Each gets a fresh program in a fresh folder.

def main_window_reads_as_designed(app):
    accessible_app = application(app)
    main = accessible_window(app, accessible_app, e2e.MAIN_TITLE)
    everything = controls(main)
    expect_named_once(everything, "the main window")

    buttons = []
    for frame, names in (("Colour Picker", COLOUR_BUTTONS), ("Picture Icons", ICON_BUTTONS)):
        group = [item for item in find(main, frame, pyatspi.ROLE_PANEL)
                 if item.getRole() == pyatspi.ROLE_PUSH_BUTTON]
        expect_equal(left_to_right(group), names, f"the buttons of {frame}, left to right")
        buttons += group
    for button in buttons:
        expect_described(button)
        code = button.name.rsplit(" ", 1)[1]
        expect(button.description.startswith(f"Appends {code},"),
               f'"{button.name}" is described as "{button.description}"')

    boxes = [item for item in everything if item.getRole() == pyatspi.ROLE_TEXT]
    expect_equal({box.name for box in boxes}, TEXT_BOXES, "text boxes")
    banner = [item for item in everything if item.getRole() == pyatspi.ROLE_IMAGE]
    expect_equal([item.name for item in banner], ["Hueloom banner"], "pictures")
    for item in boxes + banner:
        expect_described(item)
    expect_equal(find(main, "Gradient Lighter", pyatspi.ROLE_PUSH_BUTTON).description,
                 "Appends ^+", "description of Gradient Lighter")


def custom_colour_window_reads_as_designed(app):
    accessible_app = application(app)
    main = accessible_window(app, accessible_app, e2e.MAIN_TITLE)
    press(find(main, CUSTOM_COLOURS_BUTTON, pyatspi.ROLE_PUSH_BUTTON))
    custom = accessible_window(app, accessible_app, e2e.CUSTOM_TITLE)
    app.wait("the 90 swatches", lambda: (custom.childCount == 90, custom.childCount))
    swatches = list(custom)
    expect_named_once(swatches, "the custom colour window")
    for swatch in swatches:
        match = SWATCH_NAME.fullmatch(swatch.name)
        expect(match, f'a swatch is called "{swatch.name}"')
        expect_described(swatch)
        expect(swatch.description.endswith(f"; appends {match.group(1)}"),
               f'"{swatch.name}" is described as "{swatch.description}"')

    # The grid read in screen order: red rises along the top row.
    top = min(extents(swatch)[1] for swatch in swatches)
    top_row = left_to_right([swatch for swatch in swatches if extents(swatch)[1] == top])
    expect_equal(top_row, [f"Custom colour ^c{red}00" for red in range(10)], "the top row")

    # Pressed as a screen reader user presses it, the swatch appends what its
    # name says; the main window takes the keyboard back.
    top_right = find(custom, "Custom colour ^c900")
    press(top_right)
    name_box = find(main, "Player name", pyatspi.ROLE_TEXT).queryText()

    def name_reads_the_code():
        text = name_box.getText(0, -1)
        return text == "^c900", text
    app.wait("the name box to read ^c900", name_reads_the_code)
    app.wait_active(app.main, "the main window, after the swatch")

    # Pointing at a swatch of the inactive window shows its description.
    pointed = find(custom, "Custom colour ^c930")
    left, top, width, height = extents(pointed)
    app.display.xdotool("mousemove", str(left + width // 2), str(top + height // 2))

    def tooltip():
        tips = [child.name for child in accessible_app
                if child is not None and child.getRole() == pyatspi.ROLE_TOOL_TIP]
        return pointed.description in tips, tips
    app.wait(f'the tooltip "{pointed.description}"', tooltip)


def preview_game_folder_list_reads_as_designed(app):
    """The preview's list of installations: a combo box that the caption
    "Game folder:" labels (the bridge names a combo box by the entry it
    shows), described, with its entries, "Other folder…" last, in the list
    it opens."""
    accessible_app = application(app)
    accessible_window(app, accessible_app, e2e.MAIN_TITLE)
    app.key("F2")
    preview = accessible_window(app, accessible_app, e2e.PREVIEW_TITLE)
    caption = find(preview, "Game folder:", pyatspi.ROLE_LABEL)
    labelled = [relation.getTarget(index) for relation in caption.getRelationSet()
                if relation.getRelationType() == pyatspi.RELATION_LABEL_FOR
                for index in range(relation.getNTargets())]
    expect(len(labelled) == 1 and labelled[0].getRole() == pyatspi.ROLE_COMBO_BOX,
           f'"Game folder:" labels {[item.getRoleName() for item in labelled]}')
    folders = labelled[0]
    expect_described(folders)
    # No installation in this home: once the search has ended the list says
    # so, and offers the dialog.
    def entries():
        names = [item.name for item in controls(folders)
                 if item.getRole() in (pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_MENU_ITEM)]
        return names == ["No installation found", "Other folder…"], names
    app.wait("the entries of the game folder list", entries)


CASES = [
    main_window_reads_as_designed,
    custom_colour_window_reads_as_designed,
    preview_game_folder_list_reads_as_designed,
]


def run_case(case, desktop, options, folder):
    app = e2e.Program(desktop, options.program, os.path.join(folder, case.__name__))
    try:
        app.start()
        case(app)
        return True
    except Exception as error:  # report every case, then the verdict
        e2e.report_failure(case, error, desktop, app)
        return False
    finally:
        app.stop()


def missing_requirements():
    missing = [tool for tool in REQUIRED_TOOLS if not shutil.which(tool)]
    if not os.access(BUS_LAUNCHER, os.X_OK):
        missing.append(f"{BUS_LAUNCHER} (at-spi2-core)")
    if importlib.util.find_spec("pyatspi") is None:
        missing.append("pyatspi (python3-pyatspi)")
    return missing


def main():
    global pyatspi
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--program", required=True, help="the hueloom executable")
    parser.add_argument("--case", action="append", help="run only the case(s) of this name")
    options = parser.parse_args()
    options.program = os.path.abspath(options.program)  # hueloom runs in a folder of its own

    missing = missing_requirements()
    if missing:
        print(f"missing: {', '.join(missing)} (scripts/install-deps installs them)")
        return 1
    cases = CASES
    if options.case:
        known = {case.__name__: case for case in CASES}
        unknown = [name for name in options.case if name not in known]
        if unknown:
            parser.error(f"no case {', '.join(unknown)}; the cases are: {', '.join(known)}")
        cases = [known[name] for name in options.case]

    # Orphans below this script become its children, to be stopped at the end.
    if ctypes.CDLL(None, use_errno=True).prctl(_PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0:
        print("cannot collect the processes D-Bus starts (PR_SET_CHILD_SUBREAPER failed)")
        return 1
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(128 + signal.SIGTERM))

    failed = []
    with tempfile.TemporaryDirectory(prefix="hueloom-a11y-") as folder:
        desktop = AccessibleDesktop(folder)
        try:
            try:
                a11y_address = desktop.start()
            except Failure:
                for log in ("session-bus.log", "bus-launcher.log"):
                    path = os.path.join(folder, log)
                    if os.path.exists(path):
                        with open(path, errors="replace") as text:
                            print(f"     {log}:\n{text.read()}")
                raise
            # pyatspi finds the accessibility bus through these on import.
            os.environ.update({"DISPLAY": desktop.env["DISPLAY"],
                               "DBUS_SESSION_BUS_ADDRESS": desktop.bus_address,
                               "AT_SPI_BUS_ADDRESS": a11y_address})
            import pyatspi as imported
            pyatspi = imported
            # Calls wait up to 5 s for an answer rather than 0.8 s: a loaded
            # machine must not pass for a program that does not answer.
            pyatspi.Atspi.set_timeout(5000, 15000)
            for case in cases:
                if run_case(case, desktop, options, folder):
                    print(f"PASS {case.__name__}", flush=True)
                else:
                    failed.append(case.__name__)
        finally:
            # A stop asked for now would cut short the stopping, and the
            # removal of the folder after it; both are bounded.
            signal.signal(signal.SIGTERM, signal.SIG_IGN)
            desktop.stop()
            stop_orphans()

    print(f"{len(cases) - len(failed)} of {len(cases)} cases passed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
