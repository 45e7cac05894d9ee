"""A small X client for the window tests: fast screen grabs, the close
message a window manager sends, and clicks made at once (XTEST), through
libX11 and libXtst with ctypes.

Xlib ends the whole process when its server goes away: close the connection
before stopping the server.
"""

import ctypes
import ctypes.util

ZPIXMAP = 2
ALL_PLANES = ctypes.c_ulong(-1).value
CLIENT_MESSAGE = 33
# SubstructureNotifyMask | SubstructureRedirectMask: requests to the
# window manager go to the root window with these.
SUBSTRUCTURE_MASKS = (1 << 19) | (1 << 20)


class XImage(ctypes.Structure):
    # The leading fields of Xlib's XImage, up to the colour masks.
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int),
                ("xoffset", ctypes.c_int), ("format", ctypes.c_int),
                ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int),
                ("red_mask", ctypes.c_ulong), ("green_mask", ctypes.c_ulong),
                ("blue_mask", ctypes.c_ulong)]


class XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5),
                ("pad", ctypes.c_long * 12)]


def _load_library(name, package):
    path = ctypes.util.find_library(name)
    if path is None:
        raise OSError(f"lib{name} not found (the Debian package {package})")
    return ctypes.CDLL(path)


def _load_xtst():
    xtst = _load_library("Xtst", "libxtst6")
    xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int,
                                          ctypes.c_int, ctypes.c_int,
                                          ctypes.c_ulong]
    xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint,
                                          ctypes.c_int, ctypes.c_ulong]
    return xtst


def _load_x11():
    x11 = _load_library("X11", "libx11-6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XGetImage.restype = ctypes.POINTER(XImage)
    x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int,
                              ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                              ctypes.c_ulong, ctypes.c_int]
    x11.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int,
                               ctypes.c_long, ctypes.c_void_p]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    return x11


class XConnection:
    """One connection to an X server, kept open for a whole test case (or
    a with block)."""

    def __init__(self, display_name):
        self.x11 = _load_x11()
        self.display = self.x11.XOpenDisplay(display_name.encode())
        if not self.display:
            raise OSError(f"cannot open {display_name}")
        self.root = self.x11.XDefaultRootWindow(self.display)
        self.xtst = None

    def grab(self, x, y, width, height):
        """The screen rectangle as packed RGB bytes, row by row."""
        image = self.x11.XGetImage(self.display, self.root, x, y, width,
                                   height, ALL_PLANES, ZPIXMAP)
        if not image:
            raise OSError("XGetImage failed")
        try:
            info = image.contents
            if (info.bits_per_pixel != 32 or info.red_mask != 0xff0000
                    or info.green_mask != 0xff00 or info.blue_mask != 0xff
                    or info.byte_order != 0):
                raise OSError("the screen is not 32-bit BGRX")
            data = ctypes.string_at(info.data, info.bytes_per_line * height)
        finally:
            self.x11.XDestroyImage(image)
        line = info.bytes_per_line
        if line != width * 4:
            data = b"".join(data[row * line: row * line + width * 4]
                            for row in range(height))
        rgb = bytearray(width * height * 3)
        rgb[0::3] = data[2::4]
        rgb[1::3] = data[1::4]
        rgb[2::3] = data[0::4]
        return bytes(rgb)

    def send_close(self, window):
        """What a window manager sends when the user closes a window."""
        event = XClientMessageEvent()
        event.type = CLIENT_MESSAGE
        event.window = int(window)
        event.message_type = self.x11.XInternAtom(self.display,
                                                  b"WM_PROTOCOLS", 0)
        event.format = 32
        event.data[0] = self.x11.XInternAtom(self.display,
                                             b"WM_DELETE_WINDOW", 0)
        event.data[1] = 0  # CurrentTime
        if not self.x11.XSendEvent(self.display, int(window), 0, 0,
                                   ctypes.byref(event)):
            raise OSError("XSendEvent failed")
        self.x11.XFlush(self.display)

    def click(self, x, y):
        """Moves the pointer to the screen position and clicks button 1,
        press and release at once; returns when the server has taken them,
        so that a grab made next shows the screen as it was after the
        click."""
        if self.xtst is None:
            self.xtst = _load_xtst()
        self.xtst.XTestFakeMotionEvent(self.display, -1, x, y, 0)
        self.xtst.XTestFakeButtonEvent(self.display, 1, 1, 0)
        self.xtst.XTestFakeButtonEvent(self.display, 1, 0, 0)
        self.x11.XSync(self.display, 0)

    def send_maximise(self, window):
        """What a desktop's maximise button asks of the window manager."""
        event = XClientMessageEvent()
        event.type = CLIENT_MESSAGE
        event.window = int(window)
        event.message_type = self.x11.XInternAtom(self.display,
                                                  b"_NET_WM_STATE", 0)
        event.format = 32
        event.data[0] = 1  # add
        event.data[1] = self.x11.XInternAtom(
            self.display, b"_NET_WM_STATE_MAXIMIZED_VERT", 0)
        event.data[2] = self.x11.XInternAtom(
            self.display, b"_NET_WM_STATE_MAXIMIZED_HORZ", 0)
        event.data[3] = 1  # from an application
        if not self.x11.XSendEvent(self.display, self.root, 0,
                                   SUBSTRUCTURE_MASKS, ctypes.byref(event)):
            raise OSError("XSendEvent failed")
        self.x11.XFlush(self.display)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def close(self):
        if self.display:
            self.x11.XCloseDisplay(self.display)
            self.display = None
