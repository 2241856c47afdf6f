#!/usr/bin/python3
"""FTP peer for the services tests, on 127.0.0.1 only. Prints "PORT <n>" once it listens.

modes:
  ftp     pyftpdlib serving --root for one user (password from FTP_PEER_PASSWORD);
          --tls-dir makes a CA and a server certificate there (ca.pem) and offers explicit TLS,
          --tls-required refuses clients that do not switch to TLS;
          --extra-entry adds a listing line for a name that cannot be a file here (e.g. with "/").
          --perm gives the user's permissions (pyftpdlib letters; all by default),
          --refuse-empty-cwd answers a CWD without a folder with 550,
          --drop-upload-after N drops every upload's data connection after N bytes,
          --mark-tls adds " tls" to the logged commands that came over TLS,
          --ignore-quit leaves QUIT unanswered and the connection open,
          --trickle-upload N takes every upload at N bytes a second, a few bytes a read,
          --trickle-download N sends every file (RETR) at N bytes a second, a few bytes at a time,
          --trickle-listing N sends every listing the same way,
          --pasv-to-control answers PASV and EPSV with the port of the command connection,
          --reply-delay MS sends every reply that much later,
          --type-reply TEXT answers TYPE with TEXT as it stands ("\\r\\n" between its lines),
          --listing-bytes N pads every listing with file entries to more than N bytes,
          --passive-closed answers PASV and EPSV with a port where nothing listens,
          --final-reply TEXT answers the end of every transfer with TEXT instead of 226,
          --final-delay MS sends the end of every transfer (226) that much later,
          --early-reply TEXT answers STOR (making the file, empty), RETR and every listing with TEXT
          at once, and never uses the data connection,
          --cut-reply TEXT answers a transfer cut short (426) with TEXT instead.
  silent  accepts connections and never says a word.
          --truncate-after N drops every download's data connection after N bytes.
  stall   greets and accepts the login, then never answers again.
  greet   greets, then never answers again.
  tls-silent  greets, takes AUTH TLS ("234"), then never answers the handshake.
  tls-stall   greets, takes AUTH TLS and completes the handshake (certificates in --tls-dir), then
          never answers the login.
  drop-at-user  greets, refuses AUTH, and closes the connection at USER.
  certs   only writes the CA and the server certificate into --tls-dir (ca.pem, server.pem).
"""
import argparse
import datetime
import os
import socket
import sys
import threading
import time


def make_certificates(folder):
    from OpenSSL import crypto

    def name(cert, cn):
        cert.get_subject().CN = cn

    ca_key = crypto.PKey()
    ca_key.generate_key(crypto.TYPE_RSA, 2048)
    ca = crypto.X509()
    ca.set_version(2)
    ca.set_serial_number(1)
    name(ca, "Tovel test CA")
    ca.gmtime_adj_notBefore(-3600)
    ca.gmtime_adj_notAfter(86400)
    ca.set_issuer(ca.get_subject())
    ca.set_pubkey(ca_key)
    ca.add_extensions([crypto.X509Extension(b"basicConstraints", True, b"CA:TRUE"),
                       crypto.X509Extension(b"keyUsage", True, b"keyCertSign, cRLSign")])
    ca.sign(ca_key, "sha256")

    key = crypto.PKey()
    key.generate_key(crypto.TYPE_RSA, 2048)
    cert = crypto.X509()
    cert.set_version(2)
    cert.set_serial_number(2)
    name(cert, "127.0.0.1")
    cert.gmtime_adj_notBefore(-3600)
    cert.gmtime_adj_notAfter(86400)
    cert.set_issuer(ca.get_subject())
    cert.set_pubkey(key)
    cert.add_extensions([crypto.X509Extension(b"subjectAltName", False, b"IP:127.0.0.1"),
                         crypto.X509Extension(b"basicConstraints", True, b"CA:FALSE")])
    cert.sign(ca_key, "sha256")
    with open(os.path.join(folder, "ca.pem"), "wb") as f:
        f.write(crypto.dump_certificate(crypto.FILETYPE_PEM, ca))
    with open(os.path.join(folder, "server.pem"), "wb") as f:
        f.write(crypto.dump_certificate(crypto.FILETYPE_PEM, cert))
        f.write(crypto.dump_privatekey(crypto.FILETYPE_PEM, key))
    return os.path.join(folder, "server.pem")


def replacing(base, prefix, text):
    """The handler base with every reply that starts with prefix replaced by text."""
    class Replacing(base):
        def respond(self, resp, *rest, **named):
            if resp.startswith(prefix):
                resp = text
            return super().respond(resp, *rest, **named)

    return Replacing


def serve_ftp(args):
    from pyftpdlib.authorizers import DummyAuthorizer
    from pyftpdlib.filesystems import AbstractedFS
    from pyftpdlib.handlers import FTPHandler
    from pyftpdlib.servers import FTPServer
    import logging
    logging.basicConfig(level=logging.CRITICAL)

    extra = list(args.extra_entry or [])
    padding = args.listing_bytes or 0

    class SortedFS(AbstractedFS):
        # A fixed listing order, so that "the first listed" is known to the tests.
        def listdir(self, path):
            return sorted(super().listdir(path))

        def format_list(self, basedir, listing, ignore_err=True):
            for name in extra:
                yield ("-rw-r--r--   1 owner    group          10 Jan 01 12:00 %s\r\n" % name).encode("utf8")
            written = 0
            number = 0
            while written <= padding and padding:
                line = ("-rw-r--r--   1 owner    group          10 Jan 01 12:00 filler-%07d.txt\r\n" % number).encode()
                written += len(line)
                number += 1
                yield line
            yield from super().format_list(basedir, listing, ignore_err)

    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, os.environ["FTP_PEER_PASSWORD"], args.root, perm=args.perm)
    handler = FTPHandler
    if args.tls_dir:
        from pyftpdlib.handlers import TLS_FTPHandler, TLS_DTPHandler

        class DTP(TLS_DTPHandler):
            # pyftpdlib 1.5.7 resets libcurl's data-channel handshake without this.
            def readable(self):
                if self._ssl_requested and not self._initialized:
                    return True
                return super().readable()

        class TLSHandler(TLS_FTPHandler):
            if args.refuse_prot_p:
                # Takes the login over TLS, then will not protect the data channel.
                def ftp_PROT(self, line):
                    if line.strip().upper() == "P":
                        self.respond("534 Data channel protection refused.")
                    else:
                        super().ftp_PROT(line)

        TLSHandler.certfile = make_certificates(args.tls_dir)
        TLSHandler.dtp_handler = DTP
        TLSHandler.tls_control_required = args.tls_required
        TLSHandler.tls_data_required = args.tls_required
        handler = TLSHandler
    if args.truncate_after:
        from pyftpdlib.handlers import DTPHandler
        limit = args.truncate_after

        class Truncating(DTPHandler):
            # Drops the data connection part way through the file; sendfile would bypass send.
            def use_sendfile(self):
                return False

            def send(self, data):
                sent = getattr(self, "_sent_so_far", 0)
                if sent >= limit:
                    self.handle_close()
                    return 0
                n = super().send(data[:limit - sent])
                self._sent_so_far = sent + n
                return n

        handler.dtp_handler = Truncating
    if args.drop_upload_after:
        from pyftpdlib.handlers import DTPHandler
        drop = args.drop_upload_after
        base_dtp = handler.dtp_handler

        class Dropping(base_dtp):
            # Reads at most N bytes of an upload, then closes the data connection: 426.
            def handle_read(self):
                if not self.receive:
                    return super().handle_read()
                left = drop - self.tot_bytes_received
                if left <= 0:
                    self.drop()
                    return
                try:
                    chunk = self.recv(left)
                except socket.error:
                    self.handle_error()
                    return
                self.tot_bytes_received += len(chunk)
                if not chunk:
                    self.transfer_finished = True
                    return
                self.file_obj.write(chunk)
                if self.tot_bytes_received >= drop:
                    self.drop()

            # pyftpdlib's loop calls this alias of the base class's reader.
            handle_read_event = handle_read

            def handle_close(self):
                if self.receive and self.tot_bytes_received >= drop:
                    self.drop()
                else:
                    super().handle_close()

            def drop(self):
                self.transfer_finished = False
                self._resp = ("426 Connection closed; transfer aborted.", logging.debug)
                self.close()

        handler.dtp_handler = Dropping
    if args.throttle_upload:
        from pyftpdlib.handlers import ThrottledDTPHandler

        class Throttled(ThrottledDTPHandler):
            # Takes an upload at so many bytes a second, so that it can be cut half way.
            read_limit = args.throttle_upload

        handler.dtp_handler = Throttled
    if args.trickle_upload:
        from pyftpdlib.handlers import ThrottledDTPHandler
        rate = args.trickle_upload

        class Trickling(ThrottledDTPHandler):
            # Takes an upload steadily but ever so slowly: a few bytes a read, each read followed
            # by the pause it takes at the rate, never a burst and a long sleep.
            read_limit = rate

            def recv(self, buffer_size):
                return super().recv(min(buffer_size, max(1, rate // 20)))

            def _throttle_bandwidth(self, len_chunk, max_speed):
                if len_chunk <= 0:
                    return

                def unsleep():
                    self.add_channel(events=self.ioloop.READ if self.receive else self.ioloop.WRITE)

                self.del_channel()
                self._cancel_throttler()
                self._throttler = self.ioloop.call_later(len_chunk / max_speed, unsleep, _errback=self.handle_error)

        handler.dtp_handler = Trickling
    if args.trickle_download or args.trickle_listing:
        from pyftpdlib.handlers import ThrottledDTPHandler
        base_dtp = handler.dtp_handler

        class TricklingOut(ThrottledDTPHandler, base_dtp):
            # Sends steadily but ever so slowly: a few bytes at a time, each followed by the pause
            # it takes at the rate, never a burst and a long sleep. A file has its file object
            # before the first send, a listing none.
            def send(self, data):
                rate = args.trickle_download if self.file_obj is not None else args.trickle_listing
                if not rate:
                    return base_dtp.send(self, data)
                sent = base_dtp.send(self, data[:max(1, rate // 20)])
                if sent > 0:
                    self.del_channel()
                    self._cancel_throttler()

                    def unsleep():
                        self.add_channel(events=self.ioloop.WRITE)

                    self._throttler = self.ioloop.call_later(sent / rate, unsleep, _errback=self.handle_error)
                return sent

        handler.dtp_handler = TricklingOut
    if args.pasv_to_control:
        class PassiveToControl(handler):
            # The passive reply names the command connection's own port: a client that uses it
            # sends its data into the command stream.
            def ftp_PASV(self, line):
                ip, port = self.socket.getsockname()[:2]
                self.respond("227 Entering passive mode (%s,%d,%d)." % (ip.replace(".", ","), port >> 8, port & 0xFF))

            def ftp_EPSV(self, line):
                self.respond("229 Entering extended passive mode (|||%d|)." % self.socket.getsockname()[1])

        handler = PassiveToControl
    if args.passive_closed:
        class PassiveClosed(handler):
            # The passive reply names a port where nothing listens: the data connection is refused.
            def closed_port(self):
                probe = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
                probe.bind(("127.0.0.1", 0))
                port = probe.getsockname()[1]
                probe.close()
                return port

            def ftp_PASV(self, line):
                port = self.closed_port()
                self.respond("227 Entering passive mode (127,0,0,1,%d,%d)." % (port >> 8, port & 0xFF))

            def ftp_EPSV(self, line):
                self.respond("229 Entering extended passive mode (|||%d|)." % self.closed_port())

        handler = PassiveClosed
    if args.final_reply:
        handler = replacing(handler, "226", args.final_reply)
    if args.early_reply:
        early = args.early_reply

        class EarlyReply(handler):
            # Says the transfer is done before any data moved, as a broken server or proxy may; the
            # client's data waits unread in the data connection.
            def ftp_STOR(self, file, mode="w"):
                self.fs.open(file, "wb").close()
                self.respond(early)

            def ftp_RETR(self, file):
                self.respond(early)

            def ftp_LIST(self, path):
                self.respond(early)

            ftp_NLST = ftp_LIST
            ftp_MLSD = ftp_LIST

        handler = EarlyReply
    if args.cut_reply:
        handler = replacing(handler, "426", args.cut_reply)
    if args.final_delay:
        late = args.final_delay / 1000.0
        timely = handler

        class LateFinal(timely):
            # The data all taken, the confirmation comes late.
            def respond(self, resp, *rest, **named):
                if not resp.startswith("226"):
                    return timely.respond(self, resp, *rest, **named)
                self.ioloop.call_later(late, lambda: timely.respond(self, resp, *rest, **named),
                                       _errback=self.handle_error)

        handler = LateFinal
    if args.reply_delay:
        delay = args.reply_delay / 1000.0
        prompt = handler

        class Delaying(prompt):
            # Each reply comes late, but in its order and before the server's silence would end
            # anything.
            def respond(self, resp, *rest, **named):
                self.ioloop.call_later(delay, lambda: prompt.respond(self, resp, *rest, **named),
                                       _errback=self.handle_error)

        handler = Delaying
    if args.ignore_quit:
        class IgnoringQuit(handler):
            def ftp_QUIT(self, line):
                pass

        handler = IgnoringQuit
    if args.type_reply:
        handler = replacing(handler, "200 Type set to", args.type_reply.replace("\\r\\n", "\r\n"))
    if args.refuse_empty_cwd:
        class RefusingEmptyCwd(handler):
            def pre_process_command(self, line, cmd, arg):
                if cmd in ("CWD", "XCWD") and not (arg or "").strip():
                    self.respond("550 No folder given.")
                    return
                return super().pre_process_command(line, cmd, arg)

        handler = RefusingEmptyCwd
    handler.authorizer = authorizer
    handler.abstracted_fs = SortedFS
    handler.passive_ports = None
    if args.log:
        log = open(args.log, "a", buffering=1)

        class Logged(handler):
            def pre_process_command(self, line, cmd, arg):
                secure = args.mark_tls and getattr(self, "_ssl_established", False)
                log.write(cmd + (" tls" if secure else "") + "\n")
                return super().pre_process_command(line, cmd, arg)

        handler = Logged
    server = FTPServer(("127.0.0.1", 0), handler)
    print("PORT %d" % server.socket.getsockname()[1], flush=True)
    server.serve_forever()


def serve_raw(args):
    certificate = make_certificates(args.tls_dir) if args.mode == "tls-stall" else None
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", 0))
    listener.listen(8)
    print("PORT %d" % listener.getsockname()[1], flush=True)
    held = []

    def talk(conn):
        if args.mode == "silent":
            return
        conn.sendall(b"220 ready\r\n")
        if args.mode == "greet":
            if args.log:
                with open(args.log, "a") as log:
                    log.write("greeted\n")
            return
        buffer = b""
        while True:
            data = conn.recv(1024)
            if not data:
                return
            buffer += data
            while b"\r\n" in buffer:
                line, buffer = buffer.split(b"\r\n", 1)
                verb = line.split(b" ", 1)[0].upper()
                if verb == b"USER" and args.mode == "drop-at-user":
                    if args.log:
                        with open(args.log, "a") as log:
                            log.write("dropped at USER\n")
                    conn.shutdown(socket.SHUT_RDWR)
                    conn.close()
                    return
                if verb == b"USER":
                    conn.sendall(b"331 password\r\n")
                elif verb == b"PASS":
                    conn.sendall(b"230 in\r\n")
                elif verb == b"AUTH" and args.mode == "tls-stall":
                    conn.sendall(b"234 go ahead\r\n")
                    import ssl
                    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
                    context.load_cert_chain(certificate)
                    secure = context.wrap_socket(conn, server_side=True)
                    held.append(secure)
                    # The login is read and never answered.
                    while True:
                        data = secure.recv(1024)
                        if not data:
                            return
                        if args.log and b"USER" in data:
                            with open(args.log, "a") as log:
                                log.write("stalled at USER over TLS\n")
                elif verb == b"AUTH" and args.mode == "tls-silent":
                    conn.sendall(b"234 go ahead\r\n")
                    if args.log:
                        with open(args.log, "a") as log:
                            log.write("stalled at TLS\n")
                    # The client's handshake is read and never answered.
                    while conn.recv(1024):
                        pass
                    return
                elif verb == b"AUTH":
                    conn.sendall(b"502 no\r\n")
                else:
                    # Stalls: the connection stays open and nothing more is said.
                    if args.log:
                        with open(args.log, "a") as log:
                            log.write("stalled at %s\n" % verb.decode("ascii", "replace"))

    while True:
        conn, _ = listener.accept()
        held.append(conn)
        if args.log:
            with open(args.log, "a") as log:
                log.write("connection\n")
        threading.Thread(target=talk, args=(conn,), daemon=True).start()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--mode", default="ftp",
                        choices=["ftp", "silent", "stall", "greet", "tls-silent", "tls-stall", "drop-at-user", "certs"])
    parser.add_argument("--root")
    parser.add_argument("--user", default="updates")
    parser.add_argument("--tls-dir")
    parser.add_argument("--tls-required", action="store_true")
    parser.add_argument("--extra-entry", action="append")
    parser.add_argument("--log")
    parser.add_argument("--truncate-after", type=int)
    parser.add_argument("--perm", default="elradfmwMT")
    parser.add_argument("--refuse-empty-cwd", action="store_true")
    parser.add_argument("--drop-upload-after", type=int)
    parser.add_argument("--mark-tls", action="store_true")
    parser.add_argument("--ignore-quit", action="store_true")
    parser.add_argument("--throttle-upload", type=int)
    parser.add_argument("--type-reply")
    parser.add_argument("--trickle-upload", type=int)
    parser.add_argument("--trickle-download", type=int)
    parser.add_argument("--trickle-listing", type=int)
    parser.add_argument("--pasv-to-control", action="store_true")
    parser.add_argument("--reply-delay", type=int)
    parser.add_argument("--listing-bytes", type=int)
    parser.add_argument("--passive-closed", action="store_true")
    parser.add_argument("--final-reply")
    parser.add_argument("--refuse-prot-p", action="store_true")
    parser.add_argument("--final-delay", type=int)
    parser.add_argument("--early-reply")
    parser.add_argument("--cut-reply")
    args = parser.parse_args()
    if args.mode == "certs":
        make_certificates(args.tls_dir)
    elif args.mode == "ftp":
        serve_ftp(args)
    else:
        serve_raw(args)


if __name__ == "__main__":
    main()
