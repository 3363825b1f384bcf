#!/usr/bin/env python3
"""Writes the browser build as a static site: make web-dist.

    web_dist.py WEB_BUILD ICONS OUT

WEB_BUILD is make web's folder (index.html, earclinic.js, .wasm, .data), ICONS the desktop
build's icon set (the icons target), OUT the site, emptied first. The game's files get names
that carry their content's hash (earclinic.<hash>.wasm, ...), so a static host can let browsers
keep them for good; the page, the service worker and the manifest keep their names and are
revalidated. Every file that compresses is also written as .gz (gzip -9) and .br (brotli -q 11)
beside itself, for a server that sends what the browser accepts (tools/serve_web.py does).
Prints the file list with the sizes, raw and compressed.
"""
import hashlib
import json
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCES = os.path.join(HERE, '..', 'app', 'web')
GAME = ['earclinic.js', 'earclinic.wasm', 'earclinic.data']
ICONS = ['earclinic-192.png', 'earclinic-512.png', 'earclinic-maskable-512.png']
COMPRESSED = ('.html', '.js', '.wasm', '.data', '.webmanifest')
MARKER = '<!-- make web-dist: the web app manifest and the file table -->'


def digest(data):
    return hashlib.sha256(data).hexdigest()[:12]


def hashed(name, data):
    stem, ext = os.path.splitext(name)
    return f'{stem}.{digest(data)}{ext}'


def read(path):
    try:
        with open(path, 'rb') as f:
            return f.read()
    except OSError as e:
        sys.exit(f'web_dist: {path}: {e.strerror}')


def write(out, name, data):
    path = os.path.join(out, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(data)


def compress(path):
    """The .gz and .br beside PATH: gzip without a name or time in it, so a build is the same
    bytes every time."""
    with open(path + '.gz', 'wb') as f:
        subprocess.run(['gzip', '-9', '-n', '-c', path], stdout=f, check=True)
    subprocess.run(['brotli', '-q', '11', '-f', '-o', path + '.br', path], check=True)


def main(argv):
    if len(argv) != 4:
        sys.exit(__doc__)
    web, icons, out = argv[1:]
    for tool in ('gzip', 'brotli'):
        if shutil.which(tool) is None:
            sys.exit(f'web_dist: no {tool} on PATH (bash tools/bootstrap.sh installs it)')
    if os.path.isdir(out):
        shutil.rmtree(out)
    os.makedirs(out)

    names = {}  # the build's name of a file -> its name in the site
    for name in GAME:
        data = read(os.path.join(web, name))
        names[name] = hashed(name, data)
        write(out, names[name], data)
    manifest = json.loads(read(os.path.join(SOURCES, 'manifest.webmanifest')))
    for icon in manifest['icons']:
        src = icon['src']
        data = read(os.path.join(icons, os.path.basename(src)))
        icon['src'] = os.path.join(os.path.dirname(src), hashed(os.path.basename(src), data))
        write(out, icon['src'], data)
    write(out, 'manifest.webmanifest', (json.dumps(manifest, indent=2) + '\n').encode())

    page = read(os.path.join(web, 'index.html')).decode()
    if MARKER not in page:
        sys.exit(f'web_dist: {web}/index.html has no "{MARKER}" line')
    head = '\n'.join([
        '<link rel="manifest" href="manifest.webmanifest">',
        f'<meta name="theme-color" content="{manifest["theme_color"]}">',
        f'<link rel="icon" type="image/png" sizes="192x192" href="{manifest["icons"][0]["src"]}">',
        f'<link rel="apple-touch-icon" href="{manifest["icons"][0]["src"]}">',
        '<script>window.earFiles = ' + json.dumps(names, sort_keys=True) + ';</script>',
    ])
    write(out, 'index.html', page.replace(MARKER, head).encode())

    # The worker precaches every file of the site, the page under its folder's URL.
    site = sorted(os.path.relpath(os.path.join(d, f), out)
                  for d, _, fs in os.walk(out) for f in fs)
    files = [{'name': './' if f == 'index.html' else f,
              'size': os.path.getsize(os.path.join(out, f))} for f in site]
    build = digest(json.dumps(files, sort_keys=True).encode() +
                   read(os.path.join(SOURCES, 'sw.js')))
    worker = read(os.path.join(SOURCES, 'sw.js')).decode()
    worker = worker.replace('@BUILD@', build).replace('@FILES@', json.dumps(files))
    write(out, 'sw.js', worker.encode())

    rows = []
    for f in sorted(site + ['sw.js']):
        path = os.path.join(out, f)
        if f.endswith(COMPRESSED) or f == 'sw.js':
            compress(path)
            rows.append((f, os.path.getsize(path), os.path.getsize(path + '.gz'),
                         os.path.getsize(path + '.br')))
        else:
            rows.append((f, os.path.getsize(path), None, None))
    print(f'web-dist: {out} (build {build})')
    print('| file | bytes | gzip | brotli |')
    print('|---|---:|---:|---:|')
    for f, raw, gz, br in rows:
        print(f'| {f} | {raw} | {gz if gz is not None else "-"} | {br if br is not None else "-"} |')
    total = [sum(r[i] if r[i] is not None else r[1] for r in rows) for i in (1, 2, 3)]
    print(f'| total | {total[0]} | {total[1]} | {total[2]} |')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
