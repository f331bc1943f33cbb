"""Mail servers for the tests, on 127.0.0.1 only: an SMTP server (aiosmtpd) and, when asked, a small POP3 server.

Every message received is parsed with Python's own email parser and written to <dir>/message-<n>.json, before
the server accepts it. What the clients do is appended to <dir>/events.log, one line per command, in the order
both servers saw them; credentials are never written. The first line on standard output is a JSON object with
the ports; the servers stop when standard input closes.
"""
import argparse
import asyncio
import base64
import binascii
import email
import email.policy
import email.utils
import json
import logging
import os
import re
import ssl
import sys
import threading

import aiosmtpd.smtp
from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword

# aiosmtpd masks passwords in every command line it hands its logger, twice a command, even when that logger writes
# nothing; with the logger silent, as here, nothing needs masking.
if not aiosmtpd.smtp.log.isEnabledFor(logging.INFO):
    aiosmtpd.smtp.sanitized_log = lambda *arguments, **options: None

parser = argparse.ArgumentParser()
parser.add_argument("--dir", required=True)
parser.add_argument("--cert")
parser.add_argument("--key")
parser.add_argument("--user")
parser.add_argument("--password")
parser.add_argument("--auth-without-tls", action="store_true")
parser.add_argument("--reject", action="append", default=[])
parser.add_argument("--defer", action="append", default=[])
# As real servers: a limit on the recipients of one message (0: none) and an OK reply worded their own way.
parser.add_argument("--max-recipients", type=int, default=100)
parser.add_argument("--ok-reply", default="250 2.1.5 Recipient OK")
# Messages one connection may carry, and messages the server takes in all (0: any number); past either, the next
# MAIL is answered with 421 and the connection closed.
parser.add_argument("--messages-per-connection", type=int, default=0)
parser.add_argument("--max-messages", type=int, default=0)
parser.add_argument("--pop", action="store_true")
# Recipients put off once, as greylisting does: 450 to the first RCPT of each, taken afterwards.
parser.add_argument("--greylist", action="append", default=[])
# The message (counted over the run, from 1) whose data the server takes and keeps, and then drops the connection
# instead of replying; 0: none.
parser.add_argument("--drop-after-data", type=int, default=0)
# A slow server: the reply to each message's data comes that much later.
parser.add_argument("--data-delay-ms", type=int, default=0)
# The message (counted over the run, from 1) whose data the server takes and keeps, and then falls silent with the
# connection open: no reply, ever; 0: none.
parser.add_argument("--hang-after-data", type=int, default=0)
# A server that drops the connection at the next RCPT after it refused a recipient with 550, instead of replying.
parser.add_argument("--drop-after-reject", action="store_true")
# A server that refuses the sender once it took so many messages (counted over the run): each later MAIL is answered
# with this reply, the connection kept open; --mail-refusals limits how many MAIL commands get it (0: all later ones).
parser.add_argument("--mail-reply", default="")
parser.add_argument("--mail-reply-after", type=int, default=0)
parser.add_argument("--mail-refusals", type=int, default=0)
# The message (counted over the run, from 1) whose data the server answers with this reply instead of taking it.
parser.add_argument("--data-reply", default="")
parser.add_argument("--data-reply-at", type=int, default=0)
# A slow server: every reply comes that much later.
parser.add_argument("--reply-delay-ms", type=int, default=0)
args = parser.parse_args()

reject = set(args.reject)
defer = set(args.defer)
greylist = set(args.greylist)
events_lock = threading.Lock()


# Open for the peer's life, each line written whole as it happens: a mailing to thousands logs a line per recipient.
events_log = open(os.path.join(args.dir, "events.log"), "a", encoding="utf-8", buffering=1)


def event(text):
    with events_lock:
        events_log.write(text + "\n")


def tls_context():
    if not args.cert:
        return None
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(args.cert, args.key)
    return context


class RepeatingHeaders(email.policy.EmailPolicy):
    """The default policy, with each header parsed once per name and text.

    A mailing sends the same headers in every message, and every read of a header parses it anew; the parsed header
    is an immutable string, so the one parsed before serves as well."""

    def header_fetch_parse(self, name, value):
        if hasattr(value, "name"):
            return value
        key = (name, value)
        header = parsed_headers.get(key)
        if header is None:
            if len(parsed_headers) > 10000:
                parsed_headers.clear()
            header = parsed_headers[key] = super().header_fetch_parse(name, value)
        return header


parsed_headers = {}
repeating_headers = RepeatingHeaders()


def addresses(message, name):
    header = message.get(name)
    if header is None:
        return []
    if hasattr(header, "addresses"):
        return [[a.display_name, a.addr_spec] for a in header.addresses]
    return [list(pair) for pair in email.utils.getaddresses([str(header)])]


def uu_blocks(text):
    blocks = []
    for match in re.finditer(r"^begin (\d+) (.+?)\r?\n(.*?)^end\r?$", text, re.S | re.M):
        data = b"".join(binascii.a2b_uu(line) for line in match.group(3).splitlines() if line)
        blocks.append({"name": match.group(2), "data": base64.b64encode(data).decode()})
    return blocks


def describe(envelope, session):
    raw = envelope.original_content or envelope.content
    message = email.message_from_bytes(raw, policy=repeating_headers)
    body_part = message.get_body(preferencelist=("html", "plain")) or message
    body = body_part.get_content()
    headers = message.items()
    record = {
        "mail_from": envelope.mail_from,
        "rcpt_tos": envelope.rcpt_tos,
        "tls": session.ssl is not None,
        "authenticated": bool(session.authenticated),
        "header_names": [name for name, _ in headers],
        "headers": {name: str(value) for name, value in headers},
        "from": addresses(message, "From"),
        "to": addresses(message, "To"),
        "cc": addresses(message, "Cc"),
        "reply_to": addresses(message, "Reply-To"),
        "notification_to": addresses(message, "Disposition-Notification-To"),
        "content_type": message.get_content_type(),
        "body_type": body_part.get_content_type(),
        "body": body,
        "attachments": [
            {"name": part.get_filename(), "type": part.get_content_type(),
             "data": base64.b64encode(part.get_payload(decode=True)).decode()}
            for part in message.iter_attachments()
        ],
        "uu": uu_blocks(body),
        "raw": base64.b64encode(raw).decode(),
        "defects": [type(d).__name__ for d in message.defects],
    }
    return record


class Handler:
    count = 0
    data_seen = 0

    async def handle_RCPT(self, server, session, envelope, address, options):
        if args.drop_after_reject and getattr(session, "refused", False):
            session.refused = False
            event("SMTP DROPPED at RCPT")
            server.transport.abort()
            await asyncio.sleep(3600)
        reply = self.rcpt_reply(envelope, address)
        session.refused = reply.startswith("550")
        event("SMTP RCPT " + reply[:3])
        if reply.startswith("2"):
            envelope.rcpt_tos.append(address)
        return reply

    @staticmethod
    def rcpt_reply(envelope, address):
        if address in reject:
            return "550 5.1.1 Mailbox unavailable"
        if address in defer:
            return "450 4.2.1 Mailbox busy, try again later"
        if address in greylist:
            greylist.discard(address)
            return "450 4.2.0 Greylisted, try again later"
        if args.max_recipients and len(envelope.rcpt_tos) >= args.max_recipients:
            return "452 4.5.3 Too many recipients"
        return args.ok_reply

    async def handle_DATA(self, server, session, envelope):
        if args.data_reply and Handler.data_seen + 1 == args.data_reply_at:
            Handler.data_seen += 1
            event("SMTP DATA REFUSED " + args.data_reply[:3])
            return args.data_reply
        Handler.data_seen += 1
        Handler.count += 1
        session.messages = getattr(session, "messages", 0) + 1
        path = os.path.join(args.dir, "message-%d.json" % Handler.count)
        with open(path + ".part", "w", encoding="utf-8") as out:
            # Whole, as json.dump streams the text piece by piece through the slower encoder.
            out.write(json.dumps(describe(envelope, session)))
        os.replace(path + ".part", path)
        if Handler.count == args.drop_after_data:
            event("SMTP DROPPED after DATA")
            server.transport.abort()
            # The connection is gone; the client hears nothing more of this message.
            await asyncio.sleep(3600)
        if Handler.count == args.hang_after_data:
            event("SMTP SILENT after DATA")
            # The connection stays open; the client hears nothing more until it gives up.
            await asyncio.sleep(3600)
        if args.data_delay_ms:
            await asyncio.sleep(args.data_delay_ms / 1000)
        return "250 Message accepted for delivery"


def authenticator(server, session, envelope, mechanism, auth_data):
    ok = (isinstance(auth_data, LoginPassword) and auth_data.login.decode() == args.user
          and auth_data.password.decode() == args.password)
    event("SMTP AUTH %s %s" % (mechanism, "ok" if ok else "denied"))
    return AuthResult(success=ok, handled=False)


mail_refusals = {"given": 0}


# An address in angle brackets of plain letters, digits and dots, as the mailings send by the thousand.
plain_angle_address = re.compile(r"<([A-Za-z0-9_+-]+(?:\.[A-Za-z0-9_+-]+)*@[A-Za-z0-9-]+(?:\.[A-Za-z0-9-]+)*)>")


class LoggingSMTP(SMTP):
    def state(self):
        return "tls" if self._tls_protocol else "plain"

    def _reset_timeout(self, duration=None):
        # aiosmtpd moves its idle timer at every command by cancelling it and making a new one, a cost a mailing
        # pays per recipient; one timer that looks at the deadline when it fires closes an idle connection as late.
        self._idle_deadline = self.loop.time() + (duration or self._timeout_duration)
        handle = self._timeout_handle
        if handle is None or handle.cancelled() or handle.when() > self._idle_deadline:
            if handle is not None:
                handle.cancel()
            self._timeout_handle = self.loop.call_at(self._idle_deadline, self._idle_check)

    def _idle_check(self):
        if self.loop.time() < self._idle_deadline:
            self._timeout_handle = self.loop.call_at(self._idle_deadline, self._idle_check)
        else:
            self._timeout_cb()

    def _getaddr(self, arg):
        # The mail library's full address parser costs more than the rest of a recipient's turn; it still reads
        # every address that is not plain, and the length limit holds for both.
        match = plain_angle_address.fullmatch(arg or "")
        if not match or (self.local_part_limit and len(match.group(1).rpartition("@")[0]) > self.local_part_limit):
            return super()._getaddr(arg)
        return match.group(1), ""

    async def smtp_EHLO(self, hostname):
        event("SMTP EHLO " + self.state())
        return await super().smtp_EHLO(hostname)

    async def smtp_STARTTLS(self, arg):
        event("SMTP STARTTLS")
        return await super().smtp_STARTTLS(arg)

    async def smtp_AUTH(self, arg):
        event("SMTP AUTH-COMMAND " + self.state())
        return await super().smtp_AUTH(arg)

    async def push(self, status):
        if args.reply_delay_ms:
            await asyncio.sleep(args.reply_delay_ms / 1000)
        return await super().push(status)

    async def smtp_QUIT(self, arg):
        event("SMTP QUIT")
        return await super().smtp_QUIT(arg)

    async def smtp_MAIL(self, arg):
        event("SMTP MAIL " + self.state())
        if args.mail_reply and Handler.count >= args.mail_reply_after and (
                not args.mail_refusals or mail_refusals["given"] < args.mail_refusals):
            mail_refusals["given"] += 1
            event("SMTP MAIL REFUSED " + args.mail_reply[:3])
            return await self.push(args.mail_reply)
        if args.max_messages and Handler.count >= args.max_messages:
            return await self.close_with("421 4.3.2 System not accepting network messages")
        if args.messages_per_connection and getattr(self.session, "messages", 0) >= args.messages_per_connection:
            return await self.close_with("421 4.7.0 Too many messages on this connection")
        return await super().smtp_MAIL(arg)

    async def close_with(self, reply):
        event("SMTP CLOSED " + reply[:3])
        await self.push(reply)
        self.transport.close()

    async def smtp_DATA(self, arg):
        event("SMTP DATA " + self.state())
        return await super().smtp_DATA(arg)


async def pop_client(reader, writer):
    tls = False
    event("POP CONNECT")
    writer.write(b"+OK POP3 server ready\r\n")
    await writer.drain()
    while True:
        line = await reader.readline()
        if not line:
            break
        command, _, argument = line.decode("utf-8", "replace").strip().partition(" ")
        command = command.upper()
        state = "tls" if tls else "plain"
        if command == "CAPA":
            event("POP CAPA " + state)
            capabilities = "USER\r\n" + ("" if tls or not args.cert else "STLS\r\n")
            writer.write(("+OK\r\n" + capabilities + ".\r\n").encode())
        elif command == "STLS" and args.cert and not tls:
            event("POP STLS")
            writer.write(b"+OK Begin TLS\r\n")
            await writer.drain()
            await writer.start_tls(tls_context())
            tls = True
        elif command == "USER":
            event("POP USER %s %s" % (argument, state))
            writer.write(b"+OK\r\n")
        elif command == "PASS":
            ok = argument == args.password
            event("POP PASS %s %s" % ("ok" if ok else "denied", state))
            writer.write(b"+OK Logged in\r\n" if ok else b"-ERR Invalid login\r\n")
        elif command in ("NOOP", "STAT", "LIST"):
            event("POP " + command)
            writer.write(b"+OK 0 0\r\n" if command != "LIST" else b"+OK\r\n.\r\n")
        elif command == "QUIT":
            event("POP QUIT")
            writer.write(b"+OK Bye\r\n")
            await writer.drain()
            break
        else:
            writer.write(b"-ERR Unknown command\r\n")
        await writer.drain()
    writer.close()


async def main():
    loop = asyncio.get_running_loop()
    context = tls_context()
    smtp = await loop.create_server(
        lambda: LoggingSMTP(Handler(), hostname="peer.test", tls_context=context,
                            authenticator=authenticator if args.user else None,
                            auth_require_tls=not args.auth_without_tls, loop=loop),
        "127.0.0.1", 0)
    ports = {"smtp": smtp.sockets[0].getsockname()[1]}
    if args.pop:
        pop = await asyncio.start_server(pop_client, "127.0.0.1", 0)
        ports["pop"] = pop.sockets[0].getsockname()[1]
    stop = asyncio.Event()
    threading.Thread(target=lambda: (sys.stdin.read(), loop.call_soon_threadsafe(stop.set)), daemon=True).start()
    print(json.dumps(ports), flush=True)
    await stop.wait()


asyncio.run(main())
