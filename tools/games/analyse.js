'use strict';
// Analyses every position of the selected games with Stockfish and caches the results.
// Usage: node analyse.js [--from N] [--to N] [--engines 2]
// Resumable: positions already in cache/ are skipped. Ctrl-C loses at most the position
// being searched; the live file is sealed at the next start.
const { Engine } = require('./lib/uci');
const { selectedGame } = require('./lib/games');
const { loadCache, seal, append, keyOf } = require('./lib/cache');
const { SETTING, DEPTH, MOVETIME } = require('./lib/setting');

function arg(name, def) {
  const i = process.argv.indexOf('--' + name);
  return i < 0 ? def : +process.argv[i + 1];
}

async function main() {
  const from = arg('from', 1);
  const to = arg('to', 200);
  const nEngines = Math.min(arg('engines', 2), 2);
  seal();
  const cache = loadCache();
  const jobs = [];
  const queued = new Set();
  for (let n = from; n <= to; n++) {
    const g = selectedGame(n);
    for (const fen of g.fens) {
      const k = keyOf(fen, SETTING);
      if (cache.has(k) || queued.has(k)) continue;
      queued.add(k);
      jobs.push({ n, fen, k });
    }
  }
  console.log(`${jobs.length} positions to analyse (games ${from}-${to})`);
  const t0 = Date.now();
  let next = 0;
  let done = 0;
  let lastSeal = Date.now();
  async function worker() {
    const e = new Engine();
    await e.init(32);
    while (next < jobs.length) {
      const job = jobs[next++];
      const r = await e.analyse(job.fen, DEPTH, MOVETIME);
      const rec = { k: job.k, d: r.d, pv: r.pv.join(' ') };
      if (r.mate !== undefined) rec.mate = r.mate; else rec.cp = r.cp;
      append(rec);
      done++;
      if (done % 200 === 0) console.log(`${done}/${jobs.length} game ${job.n} ${((Date.now() - t0) / 1000).toFixed(0)} s`);
      if (Date.now() - lastSeal > 4 * 60 * 1000) { lastSeal = Date.now(); seal(); }
    }
    e.quit();
  }
  await Promise.all(Array.from({ length: nEngines }, worker));
  seal();
  console.log(`done: ${done} positions in ${((Date.now() - t0) / 1000).toFixed(0)} s`);
}

main().catch((e) => { console.error(e); process.exit(1); });
