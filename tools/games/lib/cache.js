'use strict';
// Engine results by position. Sealed chunks cache/*.jsonl.gz are written once and never
// rewritten (so git keeps no copies); the running analysis appends to cache/live.jsonl
// and seals it into a new chunk every few minutes and when it ends.
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const DIR = path.join(__dirname, '..', 'cache');
const LIVE = path.join(DIR, 'live.jsonl');

function parseLines(text, into) {
  for (const line of text.split('\n')) {
    if (!line) continue;
    try { const r = JSON.parse(line); into.set(r.k, r); } catch (e) { /* torn line of a killed run */ }
  }
}

function loadCache() {
  const map = new Map();
  if (!fs.existsSync(DIR)) return map;
  for (const f of fs.readdirSync(DIR).sort()) {
    if (f.endsWith('.jsonl.gz')) parseLines(zlib.gunzipSync(fs.readFileSync(path.join(DIR, f))).toString(), map);
  }
  if (fs.existsSync(LIVE)) parseLines(fs.readFileSync(LIVE, 'utf8'), map);
  return map;
}

// Moves the live file into a new sealed chunk.
function seal() {
  if (!fs.existsSync(LIVE)) return null;
  const text = fs.readFileSync(LIVE, 'utf8');
  const good = text.split('\n').filter((l) => { try { return l && JSON.parse(l); } catch (e) { return false; } });
  if (!good.length) { fs.unlinkSync(LIVE); return null; }
  const stamp = new Date().toISOString().replace(/[-:]/g, '').replace(/\..*/, '');
  const name = path.join(DIR, `${stamp}.jsonl.gz`);
  fs.writeFileSync(name + '.tmp', zlib.gzipSync(good.join('\n') + '\n', { level: 9 }));
  fs.renameSync(name + '.tmp', name);
  fs.unlinkSync(LIVE);
  return name;
}

function append(rec) {
  fs.mkdirSync(DIR, { recursive: true });
  fs.appendFileSync(LIVE, JSON.stringify(rec) + '\n');
}

// Cache key: placement, side to move, castling, en passant; and the search setting.
function keyOf(fen, setting) { return fen.split(' ').slice(0, 4).join(' ') + '|' + setting; }

module.exports = { loadCache, seal, append, keyOf, LIVE };
