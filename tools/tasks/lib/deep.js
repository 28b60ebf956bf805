'use strict';
// Figures of the fixed-depth check (verify_deep.js) for the verification
// reports: every ply of a task's line with the depth the search reached.
const fs = require('fs');
const path = require('path');
const { readJsonl } = require('./cache');

const FILE = path.join(__dirname, '..', 'candidates', 'deep22.jsonl');
let byTask = null;
let byLine = null;

function load() {
  byTask = new Map();
  byLine = new Map();
  if (!fs.existsSync(FILE)) return;
  for (const r of readJsonl(FILE)) {
    if (r.n && !r.id.startsWith('q')) byTask.set(`${r.coll}:${r.n}`, r);
    const k = `${r.coll}:${r.fen.split(' ').slice(0, 4).join(' ')}`;
    if (!byLine.has(k)) byLine.set(k, []);
    byLine.get(k).push(r);
  }
}

// The check of the line `tokens` from `fen` (a task's own check, or that of
// the candidate it came from, whose line this one begins), or null.
function deepCheck(coll, n, fen, tokens) {
  if (!byTask) load();
  const own = byTask.get(`${coll}:${n}`);
  const same = (r) => tokens.every((t, i) => r.tokens[i] && r.tokens[i].slice(0, 2) === t.slice(0, 2) && r.tokens[i].slice(3, 5) === t.slice(3, 5));
  if (own && own.tokens.length === tokens.length && same(own)) return { r: own, L: tokens.length };
  for (const r of byLine.get(`${coll}:${fen.split(' ').slice(0, 4).join(' ')}`) || []) if (r.tokens.length >= tokens.length && same(r)) return { r, L: tokens.length };
  return null;
}

function plyText(p) {
  const parts = [`${p.ply}.${p.token} ${p.role}`];
  if (p.depth !== undefined) parts.push(`d${p.depth}`);
  if (p.best) parts.push(`best ${p.best}`);
  if (p.second) parts.push(`2nd ${p.second}`);
  if (p.third) parts.push(`3rd ${p.third}`);
  if (p.game !== undefined) parts.push(`game ${p.game} loss ${p.loss}`);
  if (p.move !== undefined) parts.push(`move ${p.move}`);
  if (p.check) parts.push(p.check);
  if (p.fail) parts.push(`FAILS: ${p.fail}`);
  return parts.join(' ');
}

// Report cells for a task: engine figures of every ply and the verdict.
function deepCells(coll, n, fen, tokens, rule) {
  const d = deepCheck(coll, n, fen, tokens);
  if (!d) return null;
  const plies = d.r.plies.slice(0, d.L);
  const fails = plies.filter((p) => p.fail);
  const depths = plies.map((p) => p.depth).filter((x) => x !== undefined);
  const verdict = fails.length ? `FAILS at depth 22: ${fails.map((p) => `ply ${p.ply} ${p.fail}`).join('; ')}` : `passes at depth 22 (every row reached depth ${Math.min(...depths)} or more, no time limit): ${rule}`;
  return { engine: plies.map(plyText).join(' | '), check: verdict, ok: !fails.length };
}

module.exports = { deepCells };
