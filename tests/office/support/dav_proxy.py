"""A proxy in front of the tests' CalDAV/CardDAV server: it writes down every request it passes on and can hold the
answers to some of them back, as a server does that is still building its answer.

Arguments: the server's port, the log file (one JSON line a request), the seconds an answer is held, the methods whose
answers are held ("PROPFIND,REPORT"; empty for none) and how many answers are held (-1: every one). Optionally a fault:
the method it meets, the status it answers in the server's place (0: the connection is closed without an answer), how
many requests of that method pass before it and how many meet it (-1: every one after). The proxy prints its own port
once it listens.
"""
import hashlib
import http.client
import json
import re
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

upstream = int(sys.argv[1])
log_path = sys.argv[2]
hold_seconds = float(sys.argv[3])
held_methods = set(m for m in sys.argv[4].split(',') if m)
holds_left = [int(sys.argv[5])]
fault_method = sys.argv[6] if len(sys.argv) > 9 else ''
fault_status = int(sys.argv[7]) if fault_method else 0
fault_passes = [int(sys.argv[8]) if fault_method else 0]
faults_left = [int(sys.argv[9]) if fault_method else 0]
REASONS = {412: 'Precondition Failed', 507: 'Insufficient Storage', 503: 'Service Unavailable'}
lock = threading.Lock()
requests_seen = [0]


def write(entry):
    with lock:
        with open(log_path, 'a') as log:
            log.write(json.dumps(entry) + '\n')


class Handler(BaseHTTPRequestHandler):
    protocol_version = 'HTTP/1.1'

    def log_message(self, *args):
        pass

    def forward(self):
        length = int(self.headers.get('Content-Length') or 0)
        body = self.rfile.read(length) if length else b''
        entry = {'method': self.command, 'path': self.path, 'body': hashlib.sha1(body).hexdigest()[:12]}
        # What the body asks: its root element and how many paths it names ("addressbook-multiget/200").
        root = re.search(rb'<(?:[\w-]+:)?([\w-]+)[\s>]', re.sub(rb'^<\?[^>]*\?>', b'', body.strip()))
        if root:
            entry['xml'] = '%s/%d' % (root.group(1).decode(), body.count(b'href>') // 2)
        for name in ('If-Match', 'If-None-Match', 'Depth'):
            if self.headers.get(name) is not None:
                entry[name] = self.headers.get(name)
        with lock:
            requests_seen[0] += 1
            entry['n'] = requests_seen[0]
            faulty = False
            if self.command == fault_method:
                if fault_passes[0] > 0:
                    fault_passes[0] -= 1
                elif faults_left[0] != 0:
                    faulty = True
                    if faults_left[0] > 0:
                        faults_left[0] -= 1
        write(entry)
        if faulty:
            write({'answer': entry['n'], 'status': fault_status, 'etag': ''})
            self.close_connection = True
            if fault_status:
                self.send_response(fault_status, REASONS.get(fault_status, 'Fault'))
                self.send_header('Content-Length', '0')
                self.end_headers()
            return
        headers = {k: v for k, v in self.headers.items() if k.lower() not in ('host', 'connection', 'content-length')}
        connection = http.client.HTTPConnection('127.0.0.1', upstream, timeout=900)
        connection.request(self.command, self.path, body=body, headers=headers)
        answer = connection.getresponse()
        data = answer.read()
        connection.close()
        with lock:
            hold = self.command in held_methods and holds_left[0] != 0
            if hold and holds_left[0] > 0:
                holds_left[0] -= 1
        write({'answer': entry['n'], 'status': answer.status, 'etag': answer.getheader('ETag', '')})
        if hold:
            time.sleep(hold_seconds)
        try:
            self.send_response(answer.status, answer.reason)
            for name, value in answer.getheaders():
                if name.lower() not in ('transfer-encoding', 'connection', 'content-length', 'date', 'server'):
                    self.send_header(name, value)
            self.send_header('Content-Length', str(len(data)))
            self.end_headers()
            self.wfile.write(data)
        except OSError:
            self.close_connection = True  # the client gave up waiting

    do_GET = do_HEAD = do_PUT = do_DELETE = do_OPTIONS = do_PROPFIND = do_REPORT = do_MKCOL = forward


server = ThreadingHTTPServer(('127.0.0.1', 0), Handler)
server.daemon_threads = True
print(server.server_address[1], flush=True)
server.serve_forever()
