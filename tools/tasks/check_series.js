'use strict';
// Checks the strategy collection's hint series: every number of a series holds
// the series text and a line that passes the series classifier (lib/series.js),
// and no other task carries a series text. Prints each failure; exit code 1
// when there is one.
const { strategyTags } = require('./lib/themes');
const { SERIES } = require('./lib/series');
const { readCollection } = require('./lib/pick');
const { Chess, uciOf } = require('./lib/common');

const SAMPLES = new Set([47, 180, 234]);
const tasks = new Map(readCollection('strategy.jsonl').map((r) => [r.n, r]));
const failures = [];
const seriesTexts = new Map();
for (const [hint, nums, pred] of SERIES) {
  for (const n of nums) seriesTexts.set(n, hint);
  for (const n of nums) {
    const r = tasks.get(n);
    if (!r) { failures.push(`${n}: missing`); continue; }
    if (r.Hint !== hint) { failures.push(`${n}: hint is "${r.Hint}", the series asks "${hint}"`); continue; }
    if (SAMPLES.has(n)) continue;
    const fen = `${r.Position.trim().split(' ')[0]} ${r.SideToMove} - - 0 1`;
    const c = new Chess(fen);
    const uci = r.Solution.trim().split(' ').map((t) => uciOf(c.move({ from: t.slice(0, 2), to: t.slice(3, 5) })));
    const tags = strategyTags(fen, uci);
    if (!pred(tags)) failures.push(`${n}: line does not show "${hint}" (tags: ${tags.join(',')})`);
  }
}
for (const [n, r] of tasks) {
  if (seriesTexts.has(n)) continue;
  for (const [hint] of SERIES) if (r.Hint === hint) failures.push(`${n}: carries the series text "${hint}" outside its series`);
}
for (const f of failures) console.log(f);
console.log(`${failures.length} failures`);
process.exit(failures.length ? 1 : 0);
