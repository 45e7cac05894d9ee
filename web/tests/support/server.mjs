// A static web server for web/dist on 127.0.0.1 at a free port, as a
// school's server is set up for it (web/README.md): each file sent as its
// precompressed .br or .gz when the browser takes that, with a validator, so
// that a file fetched again is answered "not modified".
import crypto from 'node:crypto';
import fs from 'node:fs/promises';
import http from 'node:http';
import path from 'node:path';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.pdf': 'application/pdf',
};

// The precompressed forms the browser accepts, best first.
function encodings(request) {
  const accepted = String(request.headers['accept-encoding'] ?? '').split(',')
    .map((entry) => entry.trim().split(';').map((part) => part.trim()))
    .filter(([, weight]) => !/^q=0(\.0*)?$/.test(weight ?? ''))
    .map(([name]) => name);
  return [['br', '.br'], ['gzip', '.gz']].filter(([name]) => accepted.includes(name));
}

// Serves the files of `root`; resolves to { origin, close(), sent }. close()
// also drops the connections the browser keeps open: the server is gone.
// `headers` are sent with every file (a Content-Security-Policy, say);
// `sent` counts the bytes of the bodies sent, by path; `log` holds each
// request as { path, at (Date.now()), status }.
export async function serve(root, { headers = {} } = {}) {
  const sent = new Map();
  const log = [];
  const server = http.createServer(async (request, response) => {
    const url = new URL(request.url, 'http://localhost');
    const entry = { path: url.pathname, at: Date.now(), status: 0 };
    log.push(entry);
    response.on('finish', () => { entry.status = response.statusCode; });
    const name = url.pathname.endsWith('/')
      ? url.pathname + 'index.html'
      : url.pathname;
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    let body;
    try {
      body = await fs.readFile(file);
    } catch {
      response.writeHead(404).end();
      return;
    }
    const sending = {
      'content-type': kTypes[path.extname(file)] ?? 'application/octet-stream',
      // Kept, but asked again each time: a new build is seen at once.
      'cache-control': 'no-cache',
      vary: 'accept-encoding',
      ...headers,
    };
    for (const [encoding, suffix] of encodings(request)) {
      try {
        body = await fs.readFile(file + suffix);
        sending['content-encoding'] = encoding;
        break;
      } catch {
        // not precompressed: the next, or the file as it is
      }
    }
    sending.etag = `"${crypto.createHash('sha256').update(body).digest('hex').slice(0, 20)}"`;
    if (request.headers['if-none-match'] === sending.etag) {
      response.writeHead(304, sending).end();
      return;
    }
    sending['content-length'] = body.length;
    sent.set(url.pathname, (sent.get(url.pathname) ?? 0) + body.length);
    response.writeHead(200, sending);
    response.end(request.method === 'HEAD' ? undefined : body);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address();
  return {
    origin: `http://127.0.0.1:${port}`,
    sent,
    log,
    close: () => new Promise((resolve) => {
      server.close(() => resolve());
      server.closeAllConnections();
    }),
  };
}
