'use strict';
// Cached engine searches. A key is the position plus the search settings, so a
// re-run with the same settings never searches the same thing twice.
const { fenKey } = require('./common');

function settingsKey(o) {
  let s = `m${o.multipv || 1}`;
  if (o.depth) s += `d${o.depth}`;
  if (o.movetime) s += `t${o.movetime}`;
  if (o.mate) s += `M${o.mate}`;
  if (o.searchmoves && o.searchmoves.length) s += `s${o.searchmoves.join(',')}`;
  return s;
}

async function analyse(engine, cache, fen, o) {
  const key = fenKey(fen) + '|' + settingsKey(o);
  const hit = cache.get(key);
  if (hit) return hit;
  const r = await engine.go(fen, o);
  const lines = r.lines.map((l) => ({ m: l.move, s: l.score, d: l.depth, pv: l.pv.slice(0, 10).join(' ') }));
  return cache.put(key, { d: r.depth, t: r.time, l: lines });
}

module.exports = { analyse, settingsKey };
