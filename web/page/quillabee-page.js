// The page around the game: turns the query string into the program's options, mounts the
// settings folder on IndexedDB, starts sound on the first touch, maps the browser's back
// gesture to the back key, and offers what a test or a shell reads (window.quillabee).
//
// Query string: consent, order, ad-interval, ad-ready (the simulated phone shell, as --host),
// seed, open, window (WxH), script (an address to fetch and replay), trace=1 (trace lines to
// window.quillabee.trace and as "quillabee-trace" messages to the page).
'use strict';
(function () {
  const query = new URLSearchParams(location.search);
  const canvas = document.getElementById('canvas');
  const status = document.getElementById('status');
  const started = performance.now();

  const q = window.quillabee = {
    trace: [],        // the trace lines, parsed
    log: [],          // standard error lines
    exitCode: null,   // set when a script has run to its end
    firstFrameMs: null,
    frames: [],       // milliseconds of work of each drawn frame (the last 2000)
    ready: false,     // the program is running
    saved() { return !window.Module || !Module.quillabeeSyncs; },  // no settings write is under way
    readFile(path) { return FS.readFile(path, { encoding: 'utf8' }); },
    shot(name) {      // a shot the script wrote, as a PNG data address
      const bytes = FS.readFile('/shots/' + name + '.png');
      let text = '';
      for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      return 'data:image/png;base64,' + btoa(text);
    },
  };

  const args = ['--data', '/data', '--shots', '/shots'];
  for (const key of ['consent', 'order', 'ad-interval', 'ad-ready'])
    if (query.has(key)) args.push('--host', key + '=' + query.get(key));
  for (const key of ['seed', 'open', 'window'])
    if (query.has(key)) args.push('--' + key, query.get(key));
  if (query.get('trace') === '1') args.push('--trace', '-');
  if (query.has('window')) {
    const [w, h] = query.get('window').split('x').map(Number);
    if (w > 0 && h > 0) { canvas.width = w; canvas.height = h; canvas.style.aspectRatio = w + ' / ' + h; }
  }

  // Browsers let sound start only after a touch: the first one resumes the audio context.
  function wakeSound() {
    const sdl = window.Module && Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
  }
  for (const type of ['pointerdown', 'touchend', 'keydown'])
    window.addEventListener(type, wakeSound, { capture: true });

  // The browser's back gesture is the back key: a history entry of our own takes it.
  function backKey() {
    for (const type of ['keydown', 'keyup'])
      window.dispatchEvent(new KeyboardEvent(type, { key: 'Escape', code: 'Escape', keyCode: 27, which: 27, bubbles: true }));
  }
  history.pushState({ quillabee: true }, '');
  window.addEventListener('popstate', () => { history.pushState({ quillabee: true }, ''); backKey(); });

  window.Module = {
    canvas,
    arguments: args,
    noInitialRun: false,
    preRun: [function () {
      // Settings live on IndexedDB; read them in before the game starts.
      FS.mkdir('/data');
      FS.mount(IDBFS, {}, '/data');
      addRunDependency('settings');
      FS.syncfs(true, (err) => {
        if (err) console.error('settings could not be read: ' + err);
        removeRunDependency('settings');
      });
      if (q.scriptText !== undefined) FS.writeFile('/script.txt', q.scriptText);
    }],
    onRuntimeInitialized() { q.ready = true; status.textContent = ''; },
    print(line) {
      if (line.startsWith('{"t":')) {
        let event = null;
        try { event = JSON.parse(line); } catch (e) { console.error('trace line not read: ' + line); return; }
        q.trace.push(event);
        window.postMessage({ type: 'quillabee-trace', line }, '*');
      } else {
        console.log(line);
      }
    },
    printErr(line) { q.log.push(line); console.warn(line); },
    setStatus(text) { if (!q.ready) status.textContent = text ? 'Loading… ' + text : ''; },
    quillabeeFrame(workMs) {
      if (q.firstFrameMs === null) q.firstFrameMs = performance.now() - started;
      q.frames.push(workMs);
      if (q.frames.length > 2000) q.frames.shift();
    },
    quillabeeDone(code) {
      q.exitCode = code;
      window.postMessage({ type: 'quillabee-done', code }, '*');
    },
  };

  function load() {
    const s = document.createElement('script');
    s.src = 'quillabee.js';
    document.body.appendChild(s);
  }
  if (query.has('script')) {
    fetch(query.get('script')).then((r) => {
      if (!r.ok) throw new Error(r.status + ' ' + r.statusText);
      return r.text();
    }).then((text) => {
      q.scriptText = text;
      args.push('--script', '/script.txt');
      load();
    }, (err) => {
      status.textContent = 'The script could not be fetched: ' + err.message;
      q.log.push('quillabee: cannot fetch the script: ' + err.message);
      q.exitCode = 2;
    });
  } else {
    load();
  }
})();
