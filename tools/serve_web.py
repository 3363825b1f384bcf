#!/usr/bin/env python3
"""Serves a browser build on 127.0.0.1 as a static host would.

    serve_web.py DIR [PORT]     (PORT 0: any free port; the address is printed)

- the MIME types the game's files need;
- a file whose name carries its content's hash (earclinic.<hash>.wasm) may be kept for good
  (Cache-Control: public, max-age=31536000, immutable); every other file (the page, the service
  worker, the manifest, a plain make web build) is revalidated on each use (no-cache), with a
  strong ETag of its bytes;
- FILE.br or FILE.gz instead of FILE when the browser accepts that encoding (Vary:
  Accept-Encoding), as make web-dist writes them;
- only files inside DIR: a path that leaves it, or names a folder, is not found.
"""
import hashlib
import http.server
import os
import posixpath
import re
import sys
import urllib.parse

TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.json': 'application/json',
    '.webmanifest': 'application/manifest+json',
    '.png': 'image/png',
    '.txt': 'text/plain; charset=utf-8',
}
HASHED = re.compile(r'\.[0-9a-f]{12}\.[a-z0-9]+$')
ENCODINGS = (('br', '.br'), ('gzip', '.gz'))


def accepted(header):
    """The encodings an Accept-Encoding header accepts (q=0 refuses one)."""
    out = set()
    for part in header.split(','):
        token, _, params = part.strip().partition(';')
        q = re.search(r'q\s*=\s*([0-9.]+)', params)
        if token and not (q and float(q.group(1)) == 0):
            out.add(token.strip().lower())
    return out


class Handler(http.server.BaseHTTPRequestHandler):
    root = '.'
    etags = {}  # (path, mtime, size) -> ETag

    def do_HEAD(self):
        self.respond(body=False)

    def do_GET(self):
        self.respond(body=True)

    def resolve(self):
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        if path.endswith('/'):
            path += 'index.html'
        path = posixpath.normpath(path)
        if '\0' in path or any(p == '..' for p in path.split('/')):
            return None
        full = os.path.realpath(os.path.join(self.root, path.lstrip('/')))
        if not full.startswith(self.root + os.sep) or not os.path.isfile(full):
            return None
        return full

    def etag(self, path):
        st = os.stat(path)
        key = (path, st.st_mtime_ns, st.st_size)
        if key not in self.etags:
            with open(path, 'rb') as f:
                self.etags[key] = '"' + hashlib.sha256(f.read()).hexdigest()[:32] + '"'
        return self.etags[key]

    def respond(self, body):
        full = self.resolve()
        if full is None:
            self.send_error(404)
            return
        name = os.path.basename(full)
        send, encoding, variants = full, None, False
        wanted = accepted(self.headers.get('Accept-Encoding', ''))
        for token, suffix in ENCODINGS:
            if os.path.isfile(full + suffix):
                variants = True
                if encoding is None and token in wanted:
                    send, encoding = full + suffix, token
        tag = self.etag(send)
        self.send_response(304 if tag in self.headers.get('If-None-Match', '') else 200)
        self.send_header('Content-Type', TYPES.get(os.path.splitext(name)[1],
                                                   'application/octet-stream'))
        self.send_header('Cache-Control', 'public, max-age=31536000, immutable'
                         if HASHED.search(name) else 'no-cache')
        self.send_header('ETag', tag)
        if variants:
            self.send_header('Vary', 'Accept-Encoding')
        if encoding:
            self.send_header('Content-Encoding', encoding)
        if tag in self.headers.get('If-None-Match', ''):
            self.end_headers()
            return
        size = os.path.getsize(send)
        self.send_header('Content-Length', str(size))
        self.end_headers()
        if body:
            with open(send, 'rb') as f:
                while chunk := f.read(1 << 16):
                    self.wfile.write(chunk)

    def log_message(self, fmt, *args):
        pass


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8765
    Handler.root = os.path.realpath(sys.argv[1])
    with http.server.ThreadingHTTPServer(('127.0.0.1', port), Handler) as server:
        print(f'serving {sys.argv[1]} at http://127.0.0.1:{server.server_address[1]}/', flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == '__main__':
    main()
