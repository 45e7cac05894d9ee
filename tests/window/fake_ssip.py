"""A small speech-dispatcher for the tests: it answers the SSIP commands a
client of libspeechd sends on a Unix socket of the test's own and records
what it was asked to say, with its priority, in order."""

import os
import socket
import threading


class FakeSpeechServer:
    """Listens on `path` while in a with block; `said` holds (priority,
    text) pairs, in the order they came."""

    def __init__(self, path):
        self.path = path
        self.said = []
        self.clients = []
        self.lock = threading.Lock()
        self.listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.listener.bind(path)
        self.listener.listen(4)
        self.thread = threading.Thread(target=self._accept, daemon=True)

    @property
    def address(self):
        return f"unix_socket:{self.path}"

    def __enter__(self):
        self.thread.start()
        return self

    def __exit__(self, *exc):
        self.listener.close()
        os.unlink(self.path)

    def messages(self, priorities=("message", "important")):
        with self.lock:
            return [(p, t) for p, t in self.said if p in priorities]

    def _accept(self):
        while True:
            try:
                connection, _ = self.listener.accept()
            except OSError:
                return
            self.clients.append(connection)
            threading.Thread(target=self._serve, args=(connection,),
                             daemon=True).start()

    def _serve(self, connection):
        reader = connection.makefile("rb")
        priority = "text"
        serial = 0
        with connection, reader:
            while True:
                line = reader.readline()
                if not line:
                    return
                words = line.decode("utf-8", "replace").strip().split(" ")
                command = [w.upper() for w in words]
                if command[:3] == ["SET", "SELF", "PRIORITY"]:
                    priority = words[3].lower()
                    reply = "202 OK PRIORITY SET"
                elif command[:3] == ["SET", "SELF", "CLIENT_NAME"]:
                    reply = "208 OK CLIENT NAME SET"
                elif command[:1] == ["SET"]:
                    reply = "200 OK SET"
                elif command[:1] == ["SPEAK"]:
                    connection.sendall(b"230 OK RECEIVING DATA\r\n")
                    text = self._read_text(reader)
                    with self.lock:
                        self.said.append((priority, text))
                    serial += 1
                    reply = f"225-{serial}\r\n225 OK MESSAGE QUEUED"
                elif command[:1] == ["QUIT"]:
                    connection.sendall(b"231 HAPPY HACKING\r\n")
                    return
                else:
                    reply = "300 ERR UNKNOWN"
                connection.sendall(reply.encode() + b"\r\n")

    @staticmethod
    def _read_text(reader):
        """The lines up to the lone dot; a leading dot doubled is one."""
        lines = []
        while True:
            line = reader.readline()
            if not line:
                break
            text = line.decode("utf-8").rstrip("\r\n")
            if text == ".":
                break
            lines.append(text[1:] if text.startswith("..") else text)
        return "\n".join(lines)
