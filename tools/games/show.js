'use strict';
// Prints a game with its evaluations and turning points, for writing its notes.
// Usage: node show.js N [N2 ...]
const { loadCache } = require('./lib/cache');
const { analyseGame, ruSan, label, evalText } = require('./lib/findings');

const cache = loadCache();
for (const a of process.argv.slice(2)) {
  const n = +a;
  const { game, evals, missing, turning } = analyseGame(n, cache);
  const s = game.sel;
  console.log(`=== ${n}: ${s.white} - ${s.black}, ${s.event}, ${s.year}, ${s.result}  ECO ${game.headers.ECO || ''}`);
  if (missing) { console.log(`  (${missing} positions not analysed yet)`); }
  const rows = [];
  for (let ply = 0; ply < game.moves.length; ply += 2) {
    const w = `${label(ply)}${ruSan(game.moves[ply].san)}(${evalText(evals[ply + 1])})`;
    const b = game.moves[ply + 1] ? ` ${ruSan(game.moves[ply + 1].san)}(${evalText(evals[ply + 2])})` : '';
    rows.push(w + b);
  }
  console.log(rows.join('  '));
  for (const t of turning) {
    console.log(`  TP ${t.label}${t.played}: ${evalText(t.before)} -> ${evalText(t.after)}; best ${t.best}; line ${t.line}`);
  }
}
