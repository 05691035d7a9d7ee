#!/usr/bin/python3
"""End-to-end test of the real hueloom executable.

Starts a private X server (Xvfb) on a free display with a small window manager
(openbox, for the focus, the stacking and the Alt+F4 close a desktop gives),
runs the program there with its own temporary HOME and working folder, and
drives it only with real input events from xdotool: mouse clicks at the places
the window designs give (in twips, 15 to a pixel), key presses and typing. What
it checks is read back the way a player could: text boxes through the
clipboard (xclip), configuration files from disk, windows from the X server.

Every wait polls with a bounded timeout, and every process started here is
stopped when the script ends, however it ends.

Uses the Python standard library only.
"""

import argparse
import ctypes
import os
import re
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import traceback

TWIPS_PER_PIXEL = 15
SCREEN_SIZE = "1280x1024x24"
TIMEOUT = 10.0  # seconds; generous, only to stop a test that can never pass
POLL_INTERVAL = 0.05

MAIN_TITLE = "Vextor's Hueloom V 1.2"
CUSTOM_TITLE = "Custom Colour"
COPY_TITLE = "Copy Quake4Config"
BACKUP_TITLE = "Backup Quake4Config"
MESSAGE_TITLE = "Hueloom"
PREVIEW_TITLE = "In-game Preview"
FOLDER_DIALOG_TITLE = "The game's folder, or its q4base"
CHAT_YELLOW = (255, 255, 141)

REQUIRED_TOOLS = ("Xvfb", "openbox", "xdotool", "xclip", "xprop", "xwd")


# --- The window designs, in twips: (left, top, width, height) in the client
# area. Controls inside a frame are placed from the frame's corner.

FRAMES = {
    "Frame1": (0, 840),  # Name
    "Frame5": (0, 1440),  # Colour Picker
    "Frame6": (0, 2040),  # Custom Colour
    "Frame3": (0, 2760),  # Gradient Effect
    "Frame2": (0, 3960),  # Picture Icons
    "Frame4": (0, 4800),  # Add a Bind Key
}


def inside(frame, left, top, width, height):
    frame_left, frame_top = FRAMES[frame]
    return (frame_left + left, frame_top + top, width, height)


MAIN = {
    "Image1": (0, 0, 4665, 930),
    "txtNamebox": inside("Frame1", 120, 240, 4335, 285),
    "CustomColors": inside("Frame6", 600, 240, 3255, 375),
    "cmdGradientstart": inside("Frame3", 360, 720, 1455, 375),
    "cmdGradientfinish": inside("Frame3", 2520, 720, 1455, 375),
    "txtBindDisplay": inside("Frame4", 600, 240, 255, 285),
    "cmdGenerate": (120, 5520, 975, 495),
    "txtPreview": (1200, 5520, 3255, 375),
    "cmdBackup": (240, 6120, 975, 495),
    "Cfgfile": (1200, 6120, 975, 495),
    "cmdClear": (2400, 6120, 975, 495),
    "cmdExit": (3360, 6120, 975, 495),
}
# The colour group has no member 6; member 9 stands between 5 and 7.
for _index, _left in {0: 240, 1: 720, 2: 1200, 3: 1680, 4: 2160, 5: 2640, 9: 3120, 7: 3600,
                      8: 4080}.items():
    MAIN[f"color_{_index}"] = inside("Frame5", _left, 240, 255, 255)
for _index in range(9):
    MAIN[f"cmdIcon_{_index}"] = inside("Frame2", 120 + 480 * _index, 240,
                                       615 if _index == 2 else 495, 495)
MAIN_CLIENT_SIZE = (4545 // TWIPS_PER_PIXEL, 6705 // TWIPS_PER_PIXEL)


def swatch(index):
    row, column = divmod(index, 10)
    return (120 + 240 * column, 120 + 240 * row, 255, 255)


CUSTOM_CLIENT_SIZE = (2670 // TWIPS_PER_PIXEL, 2445 // TWIPS_PER_PIXEL)
# The 120-twip margin left of and above the grid: a place to click that
# belongs to the window but to none of its swatches.
CUSTOM_MARGIN = (0, 0, 90, 90)

COPY_LABEL = (240, 120, 4215, 255)  # Label1
COPY_FILE_LIST = (240, 3360, 4215, 1650)  # filFile1
BACKUP_FILE_LIST = (240, 3240, 4215, 1650)  # filFile


def centre(box):
    left, top, width, height = box
    return ((left + width // 2) // TWIPS_PER_PIXEL, (top + height // 2) // TWIPS_PER_PIXEL)


def first_row(box):
    """A point on the first row of a list box: a few pixels below its top."""
    left, top, width, _ = box
    return ((left + width // 2) // TWIPS_PER_PIXEL, top // TWIPS_PER_PIXEL + 8)


def bind_line(key, name):
    return f"bind {key} \"seta ui_name '{name}'\""


# --- Processes

class Failure(Exception):
    pass


class NotOnScreen(Failure):
    """The X server cannot give a window's pixels right now: it is not
    viewable, or not wholly on the screen (while the window manager places
    or moves it). A wait reads this as "not yet"."""


_libc = ctypes.CDLL(None, use_errno=True)
_PR_SET_PDEATHSIG = 1


def _die_with_this_script():
    # Runs in the child between fork and exec: should this script be killed
    # outright (a CTest timeout), the kernel ends the child too.
    _libc.prctl(_PR_SET_PDEATHSIG, signal.SIGTERM)


def ere_escape(text):
    return re.sub(r"([\\.\[\](){}*+?|^$])", r"\\\1", text)


def wait_until(what, probe, timeout=TIMEOUT, alive=None):
    """Polls probe() until it returns (True, value); returns the value.

    alive, when given, is called on every round and raises when the program
    under test has ended, so a crash is reported as such, not as a timeout.
    """
    deadline = time.monotonic() + timeout
    seen = None
    while True:
        if alive:
            alive()
        done, seen = probe()
        if done:
            return seen
        if time.monotonic() >= deadline:
            raise Failure(f"timed out after {timeout:g} s waiting for {what}; last seen: {seen!r}")
        time.sleep(POLL_INTERVAL)


class Display:
    """Xvfb with openbox on it, and the X tools that talk to it."""

    def __init__(self, folder):
        self.folder = folder
        self.processes = []
        self.number = None
        self.env = None

    def start(self):
        read_end, write_end = os.pipe()
        xvfb_log = open(os.path.join(self.folder, "xvfb.log"), "wb")
        self.processes.append(subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", SCREEN_SIZE,
             "-nolisten", "tcp", "-noreset"],
            env={"PATH": os.environ.get("PATH", "/usr/bin:/bin")},
            stdin=subprocess.DEVNULL, stdout=xvfb_log, stderr=subprocess.STDOUT,
            pass_fds=(write_end,), preexec_fn=_die_with_this_script))
        os.close(write_end)
        xvfb_log.close()
        self.number = self._read_display_number(read_end)
        os.close(read_end)

        wm_home = os.path.join(self.folder, "wm-home")
        os.mkdir(wm_home)
        self.env = self.environment(wm_home)
        wm_log = open(os.path.join(self.folder, "openbox.log"), "wb")
        self.processes.append(subprocess.Popen(
            ["openbox", "--sm-disable"], env=self.env, cwd=wm_home,
            stdin=subprocess.DEVNULL, stdout=wm_log, stderr=subprocess.STDOUT,
            preexec_fn=_die_with_this_script))
        wm_log.close()
        wait_until("the window manager", lambda: (
            "window id" in self.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                                    check=False).stdout, None))

    def _read_display_number(self, read_end):
        received = b""
        deadline = time.monotonic() + TIMEOUT
        while not received.endswith(b"\n"):
            remaining = deadline - time.monotonic()
            if remaining <= 0 or not select.select([read_end], [], [], remaining)[0]:
                raise Failure("Xvfb did not report its display number; see xvfb.log")
            chunk = os.read(read_end, 64)
            if not chunk:
                raise Failure("Xvfb ended before it reported its display number; see xvfb.log")
            received += chunk
        return int(received)

    def environment(self, home):
        """A clean environment on this display: nothing of the caller's desktop
        session, home folder or Qt settings reaches the programs started here."""
        runtime = os.path.join(home, ".runtime")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        environment = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "DISPLAY": f":{self.number}",
            "HOME": home,
            "XDG_RUNTIME_DIR": runtime,
            "XDG_CONFIG_HOME": os.path.join(home, ".config"),
            "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
            "XDG_CACHE_HOME": os.path.join(home, ".cache"),
            "LANG": "C.UTF-8",
            "QT_QPA_PLATFORM": "xcb",
            # No session bus, as on a desktop whose bus is down: without an
            # address the D-Bus library would start a bus of its own for
            # every program (forking it while the program's threads run,
            # which a sanitizer's allocator does not survive) and leave it
            # running. The accessibility test brings a bus of its own.
            "DBUS_SESSION_BUS_ADDRESS": "unix:path=" + os.path.join(runtime, "no-bus"),
        }
        # A sanitizer build reads its options (suppressions among them) here.
        for name in ("ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"):
            if name in os.environ:
                environment[name] = os.environ[name]
        return environment

    def run(self, command, check=True):
        result = subprocess.run(command, env=self.env, stdin=subprocess.DEVNULL,
                                capture_output=True, text=True, timeout=TIMEOUT)
        if check and result.returncode != 0:
            raise Failure(f"{' '.join(command)} failed ({result.returncode}): "
                          f"{result.stderr.strip()}")
        return result

    def xdotool(self, *arguments, check=True):
        return self.run(["xdotool", *arguments], check=check).stdout.strip()

    def active_window(self):
        return self.xdotool("getactivewindow", check=False)

    def clipboard(self):
        result = self.run(["xclip", "-o", "-selection", "clipboard"], check=False)
        return result.stdout if result.returncode == 0 else None

    def screenshot(self, path):
        if shutil.which("import"):
            self.run(["import", "-window", "root", path], check=False)

    def stop(self):
        for process in reversed(self.processes):
            stop_process(process)
        self.processes.clear()


def stop_process(process):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


class Program:
    """One run of hueloom with a fresh HOME and working folder."""

    def __init__(self, display, executable, folder):
        self.display = display
        self.home = os.path.join(folder, "home")
        self.work = os.path.join(folder, "work")
        os.makedirs(self.home)
        os.makedirs(self.work)
        self.log_path = os.path.join(folder, "hueloom.log")
        self.executable = executable
        self.process = None
        self.main = None

    def start(self, *arguments):
        with open(self.log_path, "wb") as log:
            self.process = subprocess.Popen(
                [self.executable, *arguments], cwd=self.work, env=self.display.environment(self.home),
                stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT,
                preexec_fn=_die_with_this_script)
        self.main = self.wait_for_window(MAIN_TITLE)
        self.wait_active(self.main, "the main window")
        return self

    def stop(self):
        if self.process:
            stop_process(self.process)

    def log(self):
        try:
            with open(self.log_path, encoding="utf-8", errors="replace") as log:
                return log.read()
        except OSError:
            return ""

    # Waiting

    def alive(self):
        status = self.process.poll()
        if status is not None:
            raise Failure(f"hueloom ended unexpectedly with status {status}")

    def wait(self, what, probe):
        return wait_until(what, probe, alive=self.alive)

    def windows(self, title):
        """The program's visible top-level windows with exactly this title."""
        found = self.display.xdotool("search", "--all", "--onlyvisible",
                                     "--pid", str(self.process.pid),
                                     "--name", f"^{ere_escape(title)}$", check=False)
        return found.split()

    def wait_for_window(self, title):
        def probe():
            found = self.windows(title)
            return len(found) == 1, found
        return self.wait(f'one window "{title}"', probe)[0]

    def wait_window_gone(self, title):
        self.wait(f'the window "{title}" to close', lambda: (not self.windows(title), None))

    def wait_active(self, window, what):
        self.wait(f"{what} to become the active window",
                  lambda: (self.display.active_window() == window, self.display.active_window()))

    def wait_exit(self):
        try:
            return self.process.wait(timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            raise Failure(f"hueloom still running {TIMEOUT:g} s after it should have ended")

    # Input

    def click(self, window, box):
        x, y = centre(box)
        self.display.xdotool("mousemove", "--window", window, str(x), str(y), "click", "1")

    def click_at(self, window, point):
        x, y = point
        self.display.xdotool("mousemove", "--window", window, str(x), str(y), "click", "1")

    def type(self, text):
        self.display.xdotool("type", "--delay", "20", text)

    def key(self, *keys):
        self.display.xdotool("key", *keys)

    # Reading back

    def expect_text_box(self, window, box, expected):
        """Selects all of a text box and copies it; waits until the clipboard
        holds the expected text. Callers expect a different text each time, so
        a clipboard left over from an earlier copy cannot pass for it."""
        self.click(window, box)
        self.key("ctrl+a", "ctrl+c")
        self.wait(f"the clipboard to hold {expected!r}",
                  lambda: (self.display.clipboard() == expected, self.display.clipboard()))

    def dismiss_message(self):
        """Waits for the program's message box and presses OK with Enter.

        Its text cannot be read from outside on X11 (Qt's copy key of message
        boxes works on Windows only); the unit tests check the texts, and the
        callers here check what the handler did to the files."""
        box = self.wait_for_window(MESSAGE_TITLE)
        self.wait_active(box, "the message box")
        self.key("Return")
        self.wait_window_gone(MESSAGE_TITLE)

    def expect_file(self, path, expected):
        def probe():
            try:
                with open(path, "rb") as file:
                    content = file.read()
            except FileNotFoundError:
                return False, None
            return content == expected, content
        self.wait(f"{path} to hold {expected!r}", probe)

    def client_size(self, window):
        values = dict(line.split("=", 1) for line in
                      self.display.xdotool("getwindowgeometry", "--shell", window).splitlines())
        return int(values["WIDTH"]), int(values["HEIGHT"])

    def property(self, window, name):
        return self.display.run(["xprop", "-id", window, name]).stdout

    def geometry(self, window):
        """The window's client area on the screen: left, top, width, height."""
        values = dict(line.split("=", 1) for line in
                      self.display.xdotool("getwindowgeometry", "--shell", window).splitlines())
        return tuple(int(values[key]) for key in ("X", "Y", "WIDTH", "HEIGHT"))

    def pixels(self, window):
        """The window's pixels as the X server holds them, through xwd:
        (width, height, a function from x, y to red, green, blue). Raises
        NotOnScreen when the server cannot give them."""
        dump = subprocess.run(["xwd", "-silent", "-id", window], env=self.display.env,
                              stdin=subprocess.DEVNULL, capture_output=True, timeout=TIMEOUT)
        if dump.returncode != 0:
            try:
                where = f" (at {self.geometry(window)})"
            except (Failure, subprocess.SubprocessError, KeyError, ValueError):
                where = ""
            raise NotOnScreen(f"xwd -id {window}: "
                              f"{dump.stderr.decode(errors='replace').strip()}{where}")
        return read_xwd(dump.stdout)


def read_xwd(data):
    """A 24- or 32-bit ZPixmap in X's window dump format."""
    fields = struct.unpack(">25I", data[:100])
    (header_size, _, pixmap_format, _, width, height, _, byte_order, _, _, _,
     bits_per_pixel, bytes_per_line, _, red_mask, green_mask, blue_mask, _, _,
     colours) = fields[:20]
    if pixmap_format != 2 or bits_per_pixel not in (24, 32):
        raise Failure(f"xwd gave format {pixmap_format} at {bits_per_pixel} bits a pixel")
    start = header_size + colours * 12
    step = bits_per_pixel // 8
    order = "little" if byte_order == 0 else "big"

    def channel(value, mask):
        shift = (mask & -mask).bit_length() - 1
        return (value & mask) >> shift

    def pixel(x, y):
        offset = start + y * bytes_per_line + x * step
        value = int.from_bytes(data[offset:offset + step], order)
        return (channel(value, red_mask), channel(value, green_mask), channel(value, blue_mask))

    return width, height, pixel


def expect(condition, message):
    if not condition:
        raise Failure(message)


def expect_equal(actual, expected, what):
    if actual != expected:
        raise Failure(f"{what}: expected {expected!r}, got {actual!r}")


# --- The cases. Each gets a fresh program in a fresh folder.

def main_window_appears(app, options):
    main = app.main
    expect_equal(app.display.xdotool("getwindowname", main), MAIN_TITLE, "main window title")
    expect_equal(app.client_size(main), MAIN_CLIENT_SIZE, "main window client size")

    hints = app.property(main, "WM_NORMAL_HINTS")
    size = "{} by {}".format(*MAIN_CLIENT_SIZE)
    expect(f"minimum size: {size}" in hints and f"maximum size: {size}" in hints,
           f"the main window should not be resizable; its size hints are:\n{hints}")

    icons = set(re.findall(r"Icon \((\d+) x \1\)", app.property(main, "_NET_WM_ICON")))
    expect({"16", "32", "48"} <= icons, f"window icon sizes {sorted(icons)}, expected 16, 32, 48")

    # The desktop shell ties the window to the menu entry by its class.
    if options.desktop_file:
        with open(options.desktop_file, encoding="utf-8") as desktop:
            wm_class = re.search(r"^StartupWMClass=(.*)$", desktop.read(), re.M).group(1)
        expect(app.property(main, "WM_CLASS").rstrip().endswith(f'"{wm_class}"'),
               f"WM_CLASS {app.property(main, 'WM_CLASS').strip()} does not name the "
               f"menu entry's class {wm_class}")

    # A fresh window: empty name, key "n".
    app.click(main, MAIN["cmdGenerate"])
    app.expect_text_box(main, MAIN["txtPreview"], bind_line("n", ""))


def composing_a_name_gives_the_bind_line(app, options):
    main = app.main
    # The name box holds the focus from the start, and every code button
    # gives it back with the caret at the end.
    app.type("V")
    app.click(main, MAIN["color_1"])
    app.type("ex")
    app.click(main, MAIN["cmdIcon_5"])
    app.click(main, MAIN["cmdGradientstart"])
    app.type("t")
    app.click(main, MAIN["color_9"])
    app.click(main, MAIN["cmdGenerate"])
    app.expect_text_box(main, MAIN["txtPreview"], bind_line("n", "V^1ex^Iw06^+t^6"))


def custom_colour_swatches_append_their_codes(app, options):
    main = app.main
    app.type("Q")
    app.click(main, MAIN["CustomColors"])
    custom = app.wait_for_window(CUSTOM_TITLE)
    app.wait_active(custom, "the custom colour window")
    expect_equal(app.client_size(custom), CUSTOM_CLIENT_SIZE, "custom colour window client size")

    app.click(custom, swatch(89))
    app.wait_active(main, "the main window, after a swatch click")
    app.type("z")

    # The swatches stay in front of the bigger main window, ready for the
    # next click, while the main window keeps the keyboard.
    app.click(custom, swatch(49))
    app.wait_active(main, "the main window, after another swatch click")

    # Once the player has brought the main window to the front, a second
    # click on the opener brings the one open window forward again.
    app.click(main, MAIN["Image1"])
    app.wait_active(main, "the main window, clicked")
    app.click(main, MAIN["CustomColors"])
    app.wait_active(custom, "the custom colour window, brought forward")
    expect_equal(len(app.windows(CUSTOM_TITLE)), 1, "custom colour windows open")
    app.click(custom, swatch(40))
    app.wait_active(main, "the main window, after a second swatch click")

    app.expect_text_box(main, MAIN["txtNamebox"], "Q^c914z^c999^c099")


def closing_the_main_window_leaves_the_others_running(app, options):
    main = app.main
    app.click(main, MAIN["CustomColors"])
    custom = app.wait_for_window(CUSTOM_TITLE)
    app.wait_active(custom, "the custom colour window")

    app.click(main, MAIN["Image1"])
    app.wait_active(main, "the main window")
    app.key("alt+F4")
    app.wait_window_gone(MAIN_TITLE)

    # The program answers on its remaining window: it did not end.
    app.click(custom, CUSTOM_MARGIN)
    app.wait_active(custom, "the custom colour window, after the main window closed")
    app.alive()
    expect_equal(len(app.windows(CUSTOM_TITLE)), 1, "custom colour windows open")

    app.key("alt+F4")
    expect_equal(app.wait_exit(), 0, "exit status after the last window closed")


def exit_ends_the_program_with_every_window(app, options):
    main = app.main
    app.click(main, MAIN["CustomColors"])
    app.wait_for_window(CUSTOM_TITLE)
    if options.config_windows:
        app.click(main, MAIN["cmdGenerate"])  # "Copy to .cfg" wants a line
        app.click(main, MAIN["Cfgfile"])
        app.wait_for_window(COPY_TITLE)
        app.click(main, MAIN["cmdBackup"])
        app.wait_for_window(BACKUP_TITLE)
    # The windows open centred; the bottom row of the main window stays
    # uncovered.
    app.click(main, MAIN["cmdExit"])
    expect_equal(app.wait_exit(), 0, "exit status after Exit")


def copy_to_cfg_appends_the_bind_line(app, options):
    config = os.path.join(app.work, "Quake4Config.cfg")
    before = b'seta com_allowConsole "1"\r\nbind F1 "vote yes"\r\n'
    with open(config, "wb") as file:
        file.write(before)

    main = app.main
    app.type("Vex")
    app.click(main, MAIN["color_1"])
    app.click(main, MAIN["cmdGenerate"])
    app.click(main, MAIN["Cfgfile"])
    copy = app.wait_for_window(COPY_TITLE)
    app.wait_active(copy, "the copy window")

    # The window opens on the drive at position 1, z:, and so in the working
    # folder, whose only file is the configuration file.
    app.click_at(copy, first_row(COPY_FILE_LIST))
    app.dismiss_message()
    line = bind_line("n", "Vex^1").encode("ascii")
    app.expect_file(config, before + line + b"\r\n")

    # Every further choice appends again. A click elsewhere first: two clicks
    # on one spot within the double-click time are one double-click, which
    # chooses the file once.
    app.wait_active(copy, "the copy window, after the message")
    app.click(copy, COPY_LABEL)
    app.click_at(copy, first_row(COPY_FILE_LIST))
    app.dismiss_message()
    app.expect_file(config, before + line + b"\r\n" + line + b"\r\n")


def copy_window_opens_in_the_game_folder(app, options):
    # The native port's folder in the home folder. The game's folders are
    # looked for when the program starts: it starts again once the folder is
    # there, as a player's Hueloom finds a game installed before it started.
    app.stop()
    q4base = os.path.join(app.home, ".quake4", "q4base")
    os.makedirs(q4base)
    config = os.path.join(q4base, "Quake4Config.cfg")
    before = b'seta com_allowConsole "1"\r\n'
    with open(config, "wb") as file:
        file.write(before)
    # A configuration file in the working folder too, which stays as it is.
    elsewhere = os.path.join(app.work, "Quake4Config.cfg")
    with open(elsewhere, "wb") as file:
        file.write(before)
    app.start()

    main = app.main
    app.type("Vex")
    app.click(main, MAIN["cmdGenerate"])
    app.click(main, MAIN["Cfgfile"])
    copy = app.wait_for_window(COPY_TITLE)
    app.wait_active(copy, "the copy window")

    # The drive at position 1 is now q:, the game's folder, and the window
    # opens in its q4base: one click on the file appends the line.
    app.click_at(copy, first_row(COPY_FILE_LIST))
    app.dismiss_message()
    app.expect_file(config, before + bind_line("n", "Vex").encode("ascii") + b"\r\n")
    app.expect_file(elsewhere, before)


def backup_cfg_copies_to_the_home_folder(app, options):
    source = os.path.join(app.work, "Quake4Config.cfg")
    content = b'seta ui_name "player"\r\nbind n "seta ui_name \'^2Old\'"\r\n'
    with open(source, "wb") as file:
        file.write(content)

    main = app.main
    app.click(main, MAIN["cmdBackup"])
    backup = app.wait_for_window(BACKUP_TITLE)
    app.wait_active(backup, "the backup window")
    app.click_at(backup, first_row(BACKUP_FILE_LIST))
    app.dismiss_message()
    # c: is the home folder.
    app.expect_file(os.path.join(app.home, "Quake4Config.cfg"), content)
    app.expect_file(source, content)


def f2_opens_the_in_game_preview_in_the_names_colours(app, options):
    main = app.main
    app.type("^1Vex")
    app.key("F2")
    preview = app.wait_for_window(PREVIEW_TITLE)
    # Beside the main window, not over it, and the typing goes on there.
    left, top, width, height = app.geometry(main)
    p_left, p_top, p_width, p_height = app.geometry(preview)
    expect(p_left >= left + width or p_left + p_width <= left or
           p_top >= top + height or p_top + p_height <= top,
           f"the preview {app.geometry(preview)} covers the main window {app.geometry(main)}")
    app.wait_active(main, "the main window, after F2")
    app.type("tor")
    app.click(main, MAIN["cmdGenerate"])
    app.expect_text_box(main, MAIN["txtPreview"], bind_line("n", "^1Vextor"))

    # The name shows in the game's red; the code itself does not show.
    def red_pixels():
        try:
            width, height, pixel = app.pixels(preview)
        except NotOnScreen as unreadable:
            return False, str(unreadable)
        found = sum(1 for y in range(0, height // 3) for x in range(0, width, 2)
                    if pixel(x, y) == (255, 0, 0))
        return found > 20, found
    app.wait("red letters in the preview", red_pixels)


def preview_option_opens_it_at_start(app, options):
    app.stop()
    app.start("--preview")
    preview = app.wait_for_window(PREVIEW_TITLE)
    left, top, width, height = app.geometry(app.main)
    p_left, p_top, _, _ = app.geometry(preview)
    expect(p_left >= left + width or p_top >= top + height,
           f"the preview {app.geometry(preview)} covers the main window {app.geometry(app.main)}")
    # The main window keeps the focus: typing goes into its name box.
    app.type("Vex")
    app.click(app.main, MAIN["cmdGenerate"])
    app.expect_text_box(app.main, MAIN["txtPreview"], bind_line("n", "Vex"))


def other_folder_redraws_the_places_in_its_fonts(app, options):
    """The preview's "Game folder:" list, "Other folder…" and Qt's own folder
    dialog, driven from the keyboard: the places are drawn again in the fonts
    of the installation chosen, whose glyphs are solid blocks."""
    expect(options.make_game, "--make-game was not given")
    game = os.path.join(os.path.dirname(app.home), "game")
    subprocess.run([options.make_game, game], check=True, stdin=subprocess.DEVNULL,
                   capture_output=True, timeout=TIMEOUT)
    app.type("WWW")
    app.key("F2")
    preview = app.wait_for_window(PREVIEW_TITLE)

    def blocks():
        """Solid blocks of chat's yellow, 6 × 6 pixels or more."""
        width, height, pixel = app.pixels(preview)
        found = 0
        for y in range(0, height - 6, 3):
            for x in range(0, width - 6, 3):
                if pixel(x, y) == CHAT_YELLOW and all(
                        pixel(x + dx, y + dy) == CHAT_YELLOW
                        for dy in range(6) for dx in range(6)):
                    found += 1
        return found
    before = blocks()
    expect(before == 0, f"{before} yellow blocks before any installation was chosen")

    app.display.xdotool("windowactivate", "--sync", preview)
    app.wait_active(preview, "the preview")
    app.key("alt+g")
    app.key("End")
    dialog = app.wait_for_window(FOLDER_DIALOG_TITLE)
    app.wait_active(dialog, "the folder dialog")
    app.type(game)
    app.key("Return")

    def dialog_gone():
        if not app.windows(FOLDER_DIALOG_TITLE):
            return True, None
        app.key("Return")  # the first one may only have closed the completion
        return False, None
    app.wait("the folder dialog to close", dialog_gone)
    def blocks_shown():
        try:
            found = blocks()
        except NotOnScreen as unreadable:
            return False, str(unreadable)
        return found > 0, found
    app.wait("the places in the installation's block font", blocks_shown)


CASES = [
    main_window_appears,
    composing_a_name_gives_the_bind_line,
    custom_colour_swatches_append_their_codes,
    closing_the_main_window_leaves_the_others_running,
    exit_ends_the_program_with_every_window,
    f2_opens_the_in_game_preview_in_the_names_colours,
    preview_option_opens_it_at_start,
    other_folder_redraws_the_places_in_its_fonts,
]
CONFIG_WINDOW_CASES = [
    copy_to_cfg_appends_the_bind_line,
    copy_window_opens_in_the_game_folder,
    backup_cfg_copies_to_the_home_folder,
]


def run_case(case, display, options, folder):
    app = Program(display, options.program, os.path.join(folder, case.__name__))
    picture = os.path.abspath(f"e2e-failure-{case.__name__}.png")
    if os.path.exists(picture):
        os.remove(picture)  # from an earlier run
    try:
        app.start()
        case(app, options)
        if options.screenshots:
            display.screenshot(os.path.join(options.screenshots, f"{case.__name__}.png"))
        return True
    except Exception as error:  # report every case, then the verdict
        report_failure(case, error, display, app)
        return False
    finally:
        app.stop()


def report_failure(case, error, display, app):
    """Says why a case failed, with the screen and the program's output."""
    print(f"FAIL {case.__name__}: {error}", flush=True)
    if not isinstance(error, Failure):
        traceback.print_exc()
    picture = os.path.abspath(f"e2e-failure-{case.__name__}.png")
    display.screenshot(picture)
    if os.path.exists(picture):
        print(f"     screen at the failure: {picture}")
    output = app.log().strip()
    if output:
        print("     hueloom's output:\n" + output)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--program", required=True, help="the hueloom executable")
    parser.add_argument("--desktop-file", help="the menu entry the windows must match")
    parser.add_argument("--config-windows", action="store_true",
                        help="also run the cases of the Copy and Backup windows")
    parser.add_argument("--case", action="append", help="run only the case(s) of this name")
    parser.add_argument("--screenshots", help="save the screen after each case into this folder")
    parser.add_argument("--make-game", help="the program that makes a small installation")
    options = parser.parse_args()

    missing = [tool for tool in REQUIRED_TOOLS if not shutil.which(tool)]
    if missing:
        print(f"missing tools: {', '.join(missing)} (scripts/install-deps installs them)")
        return 1

    cases = CASES + (CONFIG_WINDOW_CASES if options.config_windows else [])
    if options.case:
        known = {case.__name__: case for case in CASES + CONFIG_WINDOW_CASES}
        unknown = [name for name in options.case if name not in known]
        if unknown:
            parser.error(f"no case {', '.join(unknown)}; the cases are: {', '.join(known)}")
        cases = [known[name] for name in options.case]
    # A terminated script still stops what it started.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(128 + signal.SIGTERM))

    failed = []
    with tempfile.TemporaryDirectory(prefix="hueloom-e2e-") as folder:
        display = Display(folder)
        try:
            display.start()
            for case in cases:
                if run_case(case, display, options, folder):
                    print(f"PASS {case.__name__}", flush=True)
                else:
                    failed.append(case.__name__)
        finally:
            display.stop()

    if not options.config_windows and not options.case:
        print("SKIP the Copy and Backup window cases (--config-windows not given)")
    print(f"{len(cases) - len(failed)} of {len(cases)} cases passed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
