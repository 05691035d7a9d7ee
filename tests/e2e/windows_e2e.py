#!/usr/bin/python3
"""End-to-end test of the Windows program: hueloom.exe under Wine.

The same private X server and window manager as the Linux end-to-end test
(hueloom_e2e.py, whose tools this borrows), with the program run by Wine in a
fresh prefix of its own, from its portable folder as a player would unpack
it. Driven only with real input: the main window appears, typed letters and a
clicked colour give the bind line, "Copy to .cfg" appends it to a
configuration file on a Wine drive, and "Backup .cfg" copies that file to
c:\\; the files' bytes are read back from the Linux side.

Uses the Python standard library only.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile

import hueloom_e2e as e2e
from hueloom_e2e import MAIN, Failure, bind_line, expect_equal, first_row

# Wine starts programs slowly, the first one in a prefix most of all.
TIMEOUT = 60.0


class WineProgram(e2e.Program):
    """hueloom.exe under Wine, in the prefix given, with a fresh working folder."""

    def __init__(self, display, executable, folder, prefix):
        super().__init__(display, executable, folder)
        self.prefix = prefix

    def environment(self):
        environment = self.display.environment(self.home)
        environment.update({
            "WINEPREFIX": self.prefix,
            "WINEDEBUG": "-all",
            # No offer to install .NET or a browser engine into the prefix.
            "WINEDLLOVERRIDES": "mscoree,mshtml=",
        })
        return environment

    def start(self, *arguments):
        with open(self.log_path, "wb") as log:
            self.process = subprocess.Popen(
                ["wine", self.executable, *arguments], cwd=self.work, env=self.environment(),
                stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT,
                preexec_fn=e2e._die_with_this_script)
        self.main = self.wait_for_window(e2e.MAIN_TITLE)
        self.wait_active(self.main, "the main window")
        return self

    def stop(self):
        super().stop()
        subprocess.run(["wineserver", "-k"], env=self.environment(), check=False,
                       stdin=subprocess.DEVNULL, capture_output=True)

    def wait(self, what, probe):
        return e2e.wait_until(what, probe, timeout=TIMEOUT, alive=self.alive)

    def windows(self, title):
        # Wine's windows carry the process id of Wine's own loader, not of the
        # command started here; the X server is private, so the title will do.
        found = self.display.xdotool("search", "--all", "--onlyvisible",
                                     "--name", f"^{e2e.ere_escape(title)}$", check=False)
        return found.split()

    def wait_exit(self):
        try:
            return self.process.wait(timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            raise Failure(f"hueloom.exe still running {TIMEOUT:g} s after it should have ended")


def make_prefix(display, folder):
    prefix = os.path.join(folder, "prefix")
    home = os.path.join(folder, "prefix-home")
    os.makedirs(home)
    environment = display.environment(home)
    environment.update({"WINEPREFIX": prefix, "WINEDEBUG": "-all",
                        "WINEDLLOVERRIDES": "mscoree,mshtml="})
    subprocess.run(["wineboot", "--init"], env=environment, stdin=subprocess.DEVNULL,
                   capture_output=True, timeout=300, check=True)
    subprocess.run(["wineserver", "-w"], env=environment, timeout=300, check=False)
    return prefix


def composing_copying_and_backing_up(app, prefix):
    main = app.main
    expect_equal(app.display.xdotool("getwindowname", main), e2e.MAIN_TITLE, "main window title")

    # Typed letters and a clicked colour give the bind line.
    app.type("Vex")
    app.click(main, MAIN["color_1"])
    app.type("tor")
    app.click(main, MAIN["cmdGenerate"])
    line = bind_line("n", "Vex^1tor")
    app.expect_text_box(main, MAIN["txtPreview"], line)

    # "Copy to .cfg": the window opens on the drive at position 1 of the
    # list, Wine's z:, in the working folder, whose one file is the game's
    # configuration file. One click appends the line, in the game's bytes.
    config = os.path.join(app.work, "Quake4Config.cfg")
    before = b'seta com_allowConsole "1"\r\nbind F1 "vote yes"\r\n'
    with open(config, "wb") as file:
        file.write(before)
    app.click(main, MAIN["Cfgfile"])
    copy = app.wait_for_window(e2e.COPY_TITLE)
    app.wait_active(copy, "the copy window")
    app.click_at(copy, first_row(e2e.COPY_FILE_LIST))
    app.dismiss_message()
    after = before + line.encode("cp1252") + b"\r\n"
    app.expect_file(config, after)
    app.key("alt+F4")
    app.wait_window_gone(e2e.COPY_TITLE)

    # "Backup .cfg": the same file, copied to the root of c:.
    app.click(main, MAIN["cmdBackup"])
    backup = app.wait_for_window(e2e.BACKUP_TITLE)
    app.wait_active(backup, "the backup window")
    app.click_at(backup, first_row(e2e.BACKUP_FILE_LIST))
    app.dismiss_message()
    app.expect_file(os.path.join(prefix, "drive_c", "Quake4Config.cfg"), after)
    app.expect_file(config, after)

    app.click(main, MAIN["cmdExit"])
    expect_equal(app.wait_exit(), 0, "exit status after Exit")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--program", required=True, help="hueloom.exe in its portable folder")
    options = parser.parse_args()
    # The program starts from a working folder of its own.
    options.program = os.path.abspath(options.program)

    missing = [tool for tool in (*e2e.REQUIRED_TOOLS, "wine", "wineboot", "wineserver")
               if not shutil.which(tool)]
    if missing:
        print(f"missing tools: {', '.join(missing)} (scripts/install-deps --windows installs them)")
        return 1

    with tempfile.TemporaryDirectory(prefix="hueloom-wine-e2e-") as folder:
        display = e2e.Display(folder)
        app = None
        try:
            display.start()
            prefix = make_prefix(display, folder)
            app = WineProgram(display, options.program, os.path.join(folder, "run"), prefix)
            app.start()
            composing_copying_and_backing_up(app, prefix)
            print("PASS windows end-to-end", flush=True)
            return 0
        except Exception as error:
            e2e.report_failure(composing_copying_and_backing_up, error, display, app or
                               WineProgram(display, options.program,
                                           os.path.join(folder, "unstarted"), ""))
            return 1
        finally:
            if app:
                app.stop()
            display.stop()


if __name__ == "__main__":
    sys.exit(main())
