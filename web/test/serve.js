// A static file server for the browser build, on localhost only:
//   node serve.js DIR [PORT] [/PREFIX/=DIR2 ...]
// (PORT 0 or none: any free port; each PREFIX is served from its own folder). Prints
// "serving http://127.0.0.1:PORT/" once listening.
// Also used by the browser test, which starts it on a free port and reads that line.
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');

const root = path.resolve(process.argv[2] || '.');
const port = Number(process.argv[3] || 0);
const mounts = process.argv.slice(4).map((m) => {
  const at = m.indexOf('=');
  return { prefix: m.slice(0, at), dir: path.resolve(m.slice(at + 1)) };
});
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.script': 'text/plain; charset=utf-8',
  '.txt': 'text/plain; charset=utf-8', '.json': 'application/json',
};

function serve(req, res) {
  let name;
  try {
    name = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
  } catch (e) {
    res.writeHead(400).end();
    return;
  }
  if (name.endsWith('/')) name += 'index.html';
  let base = root;
  for (const m of mounts) {
    if (name.startsWith(m.prefix)) {
      base = m.dir;
      name = '/' + name.slice(m.prefix.length);
      break;
    }
  }
  const file = path.join(base, path.normalize(name));
  if (file !== base && !file.startsWith(base + path.sep)) {
    res.writeHead(403).end();
    return;
  }
  fs.stat(file, (err, st) => {
    if (err || !st.isFile()) {
      res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
      return;
    }
    res.writeHead(200, {
      'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      'Content-Length': st.size,
      'Cache-Control': 'no-cache',
    });
    if (req.method === 'HEAD') res.end();
    else fs.createReadStream(file).pipe(res);
  });
}

const server = http.createServer(serve);
server.listen(port, '127.0.0.1', () => {
  console.log(`serving http://127.0.0.1:${server.address().port}/`);
});
module.exports = { serve };
