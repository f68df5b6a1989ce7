// A static file server for the built page on 127.0.0.1 (a free port), for
// the browser tests. Counts the bytes it sends, per file, since the last reset.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.json': 'application/json' };

export async function servePage(siteDir) {
  const site = path.resolve(siteDir);
  const sent = new Map();   // file -> { bytes, gzipBytes }
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = path.join(site, name === '/' ? 'index.html' : name);
    if (!file.startsWith(site + path.sep) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404); res.end(); return;
    }
    const body = fs.readFileSync(file);
    const entry = sent.get(name) || { bytes: 0, gzipBytes: 0 };
    entry.bytes += body.length;
    entry.gzipBytes += zlib.gzipSync(body, { level: 6 }).length;
    sent.set(name, entry);
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                         'Cache-Control': 'no-cache' });
    res.end(body);
  });
  await new Promise(ok => server.listen(0, '127.0.0.1', ok));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    sent,
    close: () => new Promise(ok => server.close(ok)),
  };
}
