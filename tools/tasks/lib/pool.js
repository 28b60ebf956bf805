'use strict';
// Runs async jobs on N engine processes inside one Node process.
const { Engine } = require('./uci');

async function runPool(jobs, nEngines, handler, opts = {}) {
  const engines = [];
  for (let i = 0; i < nEngines; i++) {
    const e = new Engine({ hash: opts.hash || 64 });
    await e.init();
    engines.push(e);
  }
  let next = 0;
  let done = 0;
  const t0 = Date.now();
  async function worker(e) {
    for (;;) {
      let job;
      if (opts.nextJob) { job = await opts.nextJob(); if (job === null) return; }
      else { if (next >= jobs.length) return; job = jobs[next++]; }
      try { await handler(e, job); } catch (err) { console.error('job failed', job && job.id, err && err.stack); }
      done++;
      if (opts.onProgress && done % (opts.progressEvery || 20) === 0) opts.onProgress(done, (Date.now() - t0) / 1000);
    }
  }
  await Promise.all(engines.map(worker));
  for (const e of engines) e.quit();
  return done;
}

function argValue(name, def) {
  const i = process.argv.indexOf('--' + name);
  if (i < 0) return def;
  const v = process.argv[i + 1];
  return v === undefined ? true : v;
}

module.exports = { runPool, argValue };
