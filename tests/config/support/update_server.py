#!/usr/bin/env python3
"""The update server of the live-update tests: serves the files of a folder over HTTP on loopback, with a few
addresses that misbehave on purpose:

  /status/<code>/<path>  answers with that status and a short body
  /stall/<path>          takes the request and never answers
  /short/<path>          announces the file's length and sends half of it
  /slow/<path>           sends the file in eight pieces with pauses between them
  /endless/<path>        sends bytes without end, announcing no length
  /endless-sig/<path>    sends the file whole, but its signature (the path ending in ".sig") without end
(a signature file, ending in ".sig", comes whole under /short/, /slow/ and /endless/)

Prints its port on the first line of its output, then serves until it is ended.
"""
import http.server
import os
import sys
import time

FOLDER = sys.argv[1]


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def file_bytes(self, path):
        full = os.path.join(FOLDER, path.lstrip("/"))
        if not os.path.isfile(full):
            return None
        with open(full, "rb") as f:
            return f.read()

    def answer(self, status, body, announced=None, head=False):
        self.send_response(status)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Length", str(len(body) if announced is None else announced))
        self.send_header("Connection", "close")
        self.end_headers()
        if not head:
            self.wfile.write(body)
            self.wfile.flush()
        self.close_connection = True

    def respond(self, head):
        path = self.path.split("?", 1)[0]
        parts = path.strip("/").split("/", 2)
        if parts[0] == "stall":
            time.sleep(3600)
            return
        if parts[0] == "status" and len(parts) > 1:
            self.answer(int(parts[1]), b"status on purpose\n", head=head)
            return
        signature = path.endswith(".sig")
        if (parts[0] == "endless" and not signature) or (parts[0] == "endless-sig" and signature):
            self.endless(head)
            return
        kind = parts[0] if parts[0] in ("short", "slow", "endless", "endless-sig") else None
        body = self.file_bytes(path[len(kind) + 1:] if kind else path)
        if body is None:
            self.answer(404, b"not found\n", head=head)
        elif head or kind in (None, "endless", "endless-sig") or path.endswith(".sig"):
            self.answer(200, body, head=head)
        elif kind == "short":
            self.answer(200, body[: len(body) // 2], announced=len(body))
        elif kind == "slow":
            self.send_response(200)
            self.send_header("Content-Length", str(len(body)))
            self.send_header("Connection", "close")
            self.end_headers()
            piece = len(body) // 8 + 1
            for start in range(0, len(body), piece):
                self.wfile.write(body[start:start + piece])
                self.wfile.flush()
                time.sleep(0.15)
            self.close_connection = True

    def endless(self, head):
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Connection", "close")
        self.end_headers()
        self.close_connection = True
        if head:
            return
        piece = b"x" * 65536
        try:
            while True:
                self.wfile.write(piece)
        except (BrokenPipeError, ConnectionResetError):
            pass

    def do_GET(self):
        self.respond(head=False)

    def do_HEAD(self):
        self.respond(head=True)


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
print(server.server_address[1], flush=True)
server.serve_forever()
