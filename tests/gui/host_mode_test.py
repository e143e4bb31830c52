"""The window as Tempario meets it, on a real X server (run under xvfb-run).

This script plays Tempario: it makes a window of its own and starts the program with "otra" and
that window's id, as Tempario starts it with a direction. The program must embed itself at the
window's top-left corner, with its caption exactly as designed, and clicking "&Salir" must write
Tempario.ini and end the process. Started with "importar", the file dialog comes first; cancelling
it writes -1 and ends the process without a word; a typed name that does not exist gives the
message "No existe archivo", and accepting that writes -1 and ends the process: the dialog and the
message box must carry exactly their own captions. When Tempario's window is destroyed while that
message is open, the process ends by itself within seconds, having written 0 (nothing converted). Started without arguments, the
program's own window must carry the same exact caption, and "&Salir" must end the process without
writing Tempario.ini.

A process that does not end is caught by CTest's timeout.

Usage: host_mode_test.py PROGRAM
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

from Xlib import X, XK, Xatom, display, error
from Xlib.ext import xtest

CAPTION = "Exportar e importar datos entre Tempario y Séneca"
CLIENT_SIZE = (632, 266)
SALIR = (256 + 89 // 2, 168 + 32 + 25 // 2)  # centre of BClose in Draw3D1, in the window

failures = []


def check(condition, message):
    print(("bien:  " if condition else "FALLO: ") + message, flush=True)
    if not condition:
        failures.append(message)


def wait_for(what, probe):
    """Polls until probe() gives a value; a hang is CTest's timeout."""
    print("esperando: " + what, flush=True)
    while True:
        value = probe()
        if value:
            return value
        time.sleep(0.05)


class Screen:
    def __init__(self):
        self.display = display.Display()
        self.root = self.display.screen().root
        self.utf8 = self.display.intern_atom("UTF8_STRING")
        self.net_wm_name = self.display.intern_atom("_NET_WM_NAME")

    def caption(self, window):
        prop = window.get_full_property(self.net_wm_name, self.utf8)
        if prop is None:
            prop = window.get_full_property(Xatom.WM_NAME, X.AnyPropertyType)
        if prop is None:
            return None
        value = prop.value
        return value.decode("utf-8") if isinstance(value, bytes) else value

    def viewable_children(self, parent):
        children = []
        for window in parent.query_tree().children:
            try:
                if window.get_attributes().map_state == X.IsViewable:
                    children.append(window)
            except error.BadWindow:
                pass  # gone meanwhile, such as a dialog that has just closed
        return children

    def program_window(self, parent):
        """The program's viewable window of the designed size among parent's children."""
        for window in self.viewable_children(parent):
            geometry = window.get_geometry()
            if (geometry.width, geometry.height) == CLIENT_SIZE:
                return window
        return None

    def click(self, window, x, y):
        origin = window.translate_coords(self.root, 0, 0)
        target_x, target_y = -origin.x + x, -origin.y + y
        xtest.fake_input(self.display, X.MotionNotify, x=target_x, y=target_y)
        xtest.fake_input(self.display, X.ButtonPress, 1)
        xtest.fake_input(self.display, X.ButtonRelease, 1)
        self.display.sync()

    def window_titled(self, caption):
        """A viewable top-level window whose caption begins with the given one."""
        for window in self.viewable_children(self.root):
            try:
                if (self.caption(window) or "").startswith(caption):
                    return window
            except error.BadWindow:
                pass
        return None

    def has_focus(self, window):
        """Whether the keyboard goes to window or one of its descendants."""
        focus = self.display.get_input_focus().focus
        while isinstance(focus, type(window)) and focus.id not in (0, self.root.id):
            if focus.id == window.id:
                return True
            focus = focus.query_tree().parent
        return False

    def press(self, key):
        code = self.display.keysym_to_keycode(XK.string_to_keysym(key))
        xtest.fake_input(self.display, X.KeyPress, code)
        xtest.fake_input(self.display, X.KeyRelease, code)
        self.display.sync()

    def make_host_window(self):
        screen = self.display.screen()
        host = self.root.create_window(40, 30, 664, 524, 0, screen.root_depth, X.InputOutput,
                                       X.CopyFromParent, background_pixel=screen.white_pixel)
        host.set_wm_name("Tempario")
        host.map()
        self.display.sync()
        return host


def start(program_dir, arguments):
    environment = dict(os.environ, QT_QPA_PLATFORM="xcb")
    return subprocess.Popen([os.path.join(program_dir, "TransQuimboSeneca")] + arguments,
                            env=environment)


def ini_value(program_dir):
    """What the program left in Tempario.ini beside it, which is then removed."""
    ini = os.path.join(program_dir, "Tempario.ini")
    written = open(ini, encoding="latin-1").read() if os.path.exists(ini) else ""
    if os.path.exists(ini):
        os.remove(ini)
    return written


def embedded_in_tempario(screen, program_dir):
    host = screen.make_host_window()
    process = start(program_dir, ["otra", format(host.id, "x")])
    try:
        window = wait_for("la ventana dentro de la de Tempario",
                          lambda: screen.program_window(host))
        geometry = window.get_geometry()
        check((geometry.x, geometry.y) == (0, 0),
              "incrustada en la esquina superior izquierda de Tempario (está en %d, %d)"
              % (geometry.x, geometry.y))
        check(screen.caption(window) == CAPTION,
              "título exacto incrustada: %r" % screen.caption(window))
        screen.click(host, *SALIR)  # where "&Salir" is when the window sits at (0, 0)
        status = process.wait()
        check(status == 0, "el proceso termina al cerrar con Salir (código %d)" % status)
    finally:
        if process.poll() is None:
            process.kill()
    written = ini_value(program_dir)
    check("Transformado=0" in written, "Tempario.ini recibe Transformado=0: %r" % written)
    host.destroy()
    screen.display.sync()


def open_file_dialog(screen, host, program_dir):
    """Starts the program importing in host's window; returns once its file dialog, with its exact
    caption, has the keyboard."""
    process = start(program_dir, ["importar", format(host.id, "x")])
    dialog = wait_for("el diálogo de archivo", lambda: screen.window_titled("Archivo XML"))
    check(screen.caption(dialog) == "Archivo XML",
          "título exacto del diálogo de archivo: %r" % screen.caption(dialog))
    wait_for("el teclado en el diálogo de archivo", lambda: screen.has_focus(dialog))
    return process


def type_missing_file(screen):
    """Types a file name that does not exist into the file dialog and waits for the message."""
    for key in ["n", "o", "e", "x", "i", "s", "t", "e", "period", "x", "m", "l", "Return"]:
        screen.press(key)
    box = wait_for("el mensaje", lambda: screen.window_titled("TransQuimboSeneca"))
    check(screen.caption(box) == "TransQuimboSeneca",
          "título exacto del mensaje: %r" % screen.caption(box))


def cancel_the_dialog(screen):
    screen.press("Escape")  # nothing is said: a message box would keep the process running


def accept_no_existe_archivo(screen):
    type_missing_file(screen)
    screen.press("Return")


# Embedded, a file dialog that gives no file ends the process handing Tempario -1: cancelled, or
# given a name that does not exist once the message "No existe archivo" is accepted.
NO_FILE_CASES = [
    ("diálogo cancelado", cancel_the_dialog),
    ("archivo que no existe", accept_no_existe_archivo),
]


def no_file_in_tempario(screen, program_dir, what, answer):
    host = screen.make_host_window()
    process = open_file_dialog(screen, host, program_dir)
    try:
        answer(screen)
        status = process.wait()
        check(status == 0, "%s: el proceso termina (código %d)" % (what, status))
    finally:
        if process.poll() is None:
            process.kill()
    written = ini_value(program_dir)
    check("Transformado=-1" in written,
          "%s: Tempario.ini recibe Transformado=-1: %r" % (what, written))
    host.destroy()
    screen.display.sync()


def host_destroyed_with_a_message_open(screen, program_dir):
    """Tempario's window goes while a message box is open: the process ends by itself, after
    handing Tempario the result it has (nothing converted yet: 0)."""
    host = screen.make_host_window()
    process = open_file_dialog(screen, host, program_dir)
    try:
        type_missing_file(screen)
        host.destroy()
        screen.display.sync()
        print("esperando: el final del proceso sin la ventana de Tempario", flush=True)
        process.wait()  # a process left running is CTest's timeout
        print("bien:  el proceso termina al desaparecer la ventana de Tempario con un mensaje "
              "abierto", flush=True)
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
    written = ini_value(program_dir)
    check("Transformado=0" in written, "Tempario.ini recibe Transformado=0: %r" % written)


def stand_alone(screen, program_dir):
    process = start(program_dir, [])
    try:
        window = wait_for("la ventana propia del programa",
                          lambda: screen.program_window(screen.root))
        check(screen.caption(window) == CAPTION,
              "título exacto sin Tempario: %r" % screen.caption(window))
        screen.click(window, *SALIR)
        status = process.wait()
        check(status == 0, "el proceso termina al cerrar con Salir (código %d)" % status)
    finally:
        if process.poll() is None:
            process.kill()
    check(not os.path.exists(os.path.join(program_dir, "Tempario.ini")),
          "sin Tempario, no se escribe Tempario.ini")


def main():
    screen = Screen()
    with tempfile.TemporaryDirectory() as program_dir:
        # A copy of its own, since Tempario.ini is written beside the program.
        shutil.copy2(sys.argv[1], os.path.join(program_dir, "TransQuimboSeneca"))
        embedded_in_tempario(screen, program_dir)
        for what, answer in NO_FILE_CASES:
            no_file_in_tempario(screen, program_dir, what, answer)
        host_destroyed_with_a_message_open(screen, program_dir)
        stand_alone(screen, program_dir)
    if failures:
        print("%d comprobaciones fallidas" % len(failures))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
