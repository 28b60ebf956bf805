'use strict';
// Engine result cache. Committed part: cache/<stage>/*.jsonl.gz chunks (sealed,
// never rewritten, so git history does not duplicate them). Live part:
// cache/live/<stage>-<worker>.jsonl, appended line by line; sealed into a new
// chunk every few minutes and at start-up (left over from an interrupted run).
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const ROOT = path.join(__dirname, '..', 'cache');

function readJsonl(file) {
  let text;
  if (file.endsWith('.gz')) text = zlib.gunzipSync(fs.readFileSync(file)).toString();
  else text = fs.readFileSync(file, 'utf8');
  const out = [];
  for (const line of text.split('\n')) {
    if (!line) continue;
    try { out.push(JSON.parse(line)); } catch (e) { /* torn last line of a killed run */ }
  }
  return out;
}

class Cache {
  constructor(stage, worker, opts = {}) {
    this.stage = stage;
    this.worker = worker;
    this.dir = path.join(ROOT, stage);
    this.liveDir = path.join(ROOT, 'live');
    fs.mkdirSync(this.dir, { recursive: true });
    fs.mkdirSync(this.liveDir, { recursive: true });
    this.map = new Map();
    this.pending = [];
    this.sealEveryMs = opts.sealEveryMs || 5 * 60 * 1000;
    this.lastSeal = Date.now();
    this.livePath = path.join(this.liveDir, `${stage}-${worker}.jsonl`);
    this.load();
    // Seal whatever earlier runs of this stage left in their live files (one
    // process runs a stage at a time, so none of them is still being written).
    const leftovers = [];
    for (const f of fs.readdirSync(this.liveDir)) {
      if (!f.startsWith(this.stage + '-') || !f.endsWith('.jsonl')) continue;
      const p = path.join(this.liveDir, f);
      this.pending.push(...readJsonl(p));
      leftovers.push(p);
    }
    this.seal();
    for (const p of leftovers) if (p !== this.livePath && fs.existsSync(p)) fs.unlinkSync(p);
  }
  load() {
    for (const f of fs.readdirSync(this.dir).sort()) {
      if (!f.endsWith('.jsonl.gz')) continue;
      for (const r of readJsonl(path.join(this.dir, f))) this.map.set(r.k, r);
    }
    for (const f of fs.readdirSync(this.liveDir)) {
      if (!f.startsWith(this.stage + '-')) continue;
      for (const r of readJsonl(path.join(this.liveDir, f))) this.map.set(r.k, r);
    }
  }
  get(key) { return this.map.get(key); }
  put(key, value) {
    const rec = Object.assign({ k: key }, value);
    this.map.set(key, rec);
    this.pending.push(rec);
    fs.appendFileSync(this.livePath, JSON.stringify(rec) + '\n');
    if (Date.now() - this.lastSeal > this.sealEveryMs) this.seal();
    return rec;
  }
  seal() {
    this.lastSeal = Date.now();
    if (this.pending.length === 0) { if (fs.existsSync(this.livePath)) fs.unlinkSync(this.livePath); return; }
    const stamp = new Date().toISOString().replace(/[-:]/g, '').replace(/\..*/, '');
    this.sealCount = (this.sealCount || 0) + 1;
    const name = `${stamp}-${this.worker}-${this.sealCount}.jsonl.gz`;
    const data = zlib.gzipSync(this.pending.map((r) => JSON.stringify(r)).join('\n') + '\n', { level: 9 });
    const tmp = path.join(this.dir, name + '.tmp');
    fs.writeFileSync(tmp, data);
    fs.renameSync(tmp, path.join(this.dir, name));
    this.pending = [];
    fs.writeFileSync(this.livePath, '');
  }
}

module.exports = { Cache, readJsonl };
