'use strict';
// Plays every line of the collection files through the trainer's own simple
// move rules (piece rules only: no check test, no castling, en passant or
// promotion, a king never captured, "-" only to an empty square, ":" or ";"
// only onto an enemy piece) and prints the collection figures.
// Exit code 1 when a line does not play.
const path = require('path');
const { readCollection } = require('./lib/pick');

function board(position) {
  const b = Array.from({ length: 8 }, () => Array(8).fill(null));
  let i = 0;
  for (const ch of position) {
    if (ch >= '1' && ch <= '8') i += +ch;
    else if ('KQRBNPkqrbnp'.includes(ch)) { b[Math.floor(i / 8)][i % 8] = ch; i++; }
  }
  return b;
}
const sqr = (s) => [8 - +s[1], s.charCodeAt(0) - 97];
const colour = (p) => (p === p.toUpperCase() ? 'w' : 'b');

function ruleOk(b, fr, fc, tr, tc) {
  const p = b[fr][fc];
  const k = p.toLowerCase();
  const dr = tr - fr; const dc = tc - fc;
  const free = (r, c) => !b[r][c];
  const path = () => {
    const sr = Math.sign(dr); const sc = Math.sign(dc);
    const n = Math.max(Math.abs(dr), Math.abs(dc));
    for (let i = 1; i < n; i++) if (!free(fr + i * sr, fc + i * sc)) return false;
    return true;
  };
  if (k === 'k') return Math.abs(dr) <= 1 && Math.abs(dc) <= 1;
  if (k === 'n') return (Math.abs(dr) === 2 && Math.abs(dc) === 1) || (Math.abs(dr) === 1 && Math.abs(dc) === 2);
  if (k === 'b') return Math.abs(dr) === Math.abs(dc) && path();
  if (k === 'r') return (dr === 0 || dc === 0) && path();
  if (k === 'q') return (Math.abs(dr) === Math.abs(dc) || dr === 0 || dc === 0) && path();
  if (k === 'p') {
    const white = colour(p) === 'w';
    const fwd = white ? -1 : 1; const start = white ? 6 : 1;
    if (dc === 0 && dr === fwd && free(tr, tc)) return true;
    if (dc === 0 && fr === start && dr === 2 * fwd && free(fr + fwd, fc) && free(tr, tc)) return true;
    if (dr === fwd && Math.abs(dc) === 1 && b[tr][tc] && colour(b[tr][tc]) !== colour(p)) return true;
    return false;
  }
  return false;
}

function play(rec) {
  const b = board(rec.Position);
  let side = rec.SideToMove === 'w' ? 'w' : 'b';
  const tokens = rec.Solution.split(' ').filter(Boolean);
  if (tokens.length % 2 === 0) return 'even number of tokens';
  for (let i = 0; i < tokens.length; i++) {
    const t = tokens[i];
    if (!/^[a-h][1-8][-:;][a-h][1-8]$/.test(t)) return `token ${i + 1} "${t}" malformed`;
    const [fr, fc] = sqr(t.slice(0, 2)); const [tr, tc] = sqr(t.slice(3, 5));
    const p = b[fr][fc];
    if (!p) return `token ${i + 1} ${t}: empty from-square`;
    if (colour(p) !== side) return `token ${i + 1} ${t}: piece of the side not to move`;
    if (!ruleOk(b, fr, fc, tr, tc)) return `token ${i + 1} ${t}: refused by the ${p} rule`;
    const target = b[tr][tc];
    if (target && (target.toLowerCase() === 'k' || colour(target) === side)) return `token ${i + 1} ${t}: lands on a king or an own piece`;
    if (t[2] === '-' && target) return `token ${i + 1} ${t}: "-" onto a piece`;
    if (t[2] !== '-' && !target) return `token ${i + 1} ${t}: capture sign onto an empty square`;
    b[tr][tc] = p; b[fr][fc] = null;
    side = side === 'w' ? 'b' : 'w';
  }
  return null;
}

let bad = 0;
for (const name of ['tactics.jsonl', 'strategy.jsonl']) {
  const recs = readCollection(name);
  const fig = { tasks: recs.length, w: 0, b: 0, len: {}, dash: 0, colon: 0, semi: 0 };
  for (const r of recs) {
    const err = play(r);
    if (err) { bad++; console.log(`${name} ${r.n}: ${err}`); }
    fig[r.SideToMove === 'w' ? 'w' : 'b']++;
    const tk = r.Solution.split(' ').filter(Boolean);
    fig.len[tk.length] = (fig.len[tk.length] || 0) + 1;
    for (const t of tk) fig[t[2] === '-' ? 'dash' : t[2] === ':' ? 'colon' : 'semi']++;
  }
  console.log(name, JSON.stringify(fig));
}
// The chosen tasks whose texts are not written yet, from the plans.
const fs = require('fs');
for (const name of ['tactics', 'strategy']) {
  const f = path.join(__dirname, 'selection', `${name}_plan.jsonl`);
  if (!fs.existsSync(f)) continue;
  const rows = fs.readFileSync(f, 'utf8').split('\n').filter(Boolean).map((l) => JSON.parse(l));
  let n = 0;
  for (const r of rows) {
    const err = play({ Position: r.fen.split(' ')[0], SideToMove: r.side, Solution: r.solution });
    if (err) { bad++; console.log(`${name} plan ${r.n}: ${err}`); }
    n++;
  }
  console.log(`${name} plan: ${n} lines played`);
}
process.exit(bad ? 1 : 0);
