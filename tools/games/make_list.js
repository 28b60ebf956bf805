'use strict';
// Writes the viewer's list of games (side_windows/data/games_list.txt) from games.json.
// Entry k: the number, a full stop, the blanks the list uses, then the players as written.
const fs = require('fs');
const path = require('path');

const games = JSON.parse(fs.readFileSync(path.join(__dirname, 'games.json'), 'utf8'));

function blanksAfterNumber(k) {
  if (k <= 9) return 4;
  if (k <= 51 || k === 59 || k === 176) return 2;
  return 1;
}

const lines = games.map((g, i) => {
  if (g.n !== i + 1) throw new Error(`games.json out of order at ${i + 1}`);
  return `${g.n}.${' '.repeat(blanksAfterNumber(g.n))}${g.players}`;
});
const out = path.join(__dirname, '..', '..', 'side_windows', 'data', 'games_list.txt');
fs.mkdirSync(path.dirname(out), { recursive: true });
fs.writeFileSync(out, lines.join('\n') + '\n');
console.log(`${lines.length} entries -> ${out}`);
