'use strict';
// Second read of the notes: every move sequence quoted in a note ("12.Кf3 Кc6 13.d4")
// is replayed from the game position at that move; illegal or misnumbered moves are listed.
// Usage: node check_notes.js [N ...]
const fs = require('fs');
const path = require('path');
const { selectedGame } = require('./lib/games');
const { replayQuoted } = require('./lib/quoted');

const NOTES = path.join(__dirname, 'notes');

let list = process.argv.slice(2).map(Number);
if (!list.length) list = fs.readdirSync(NOTES).filter((f) => /^\d{3}\.json$/.test(f)).map((f) => +f.slice(0, 3));
let total = 0;
for (const n of list) {
  const g = selectedGame(n);
  const notes = JSON.parse(fs.readFileSync(path.join(NOTES, `${String(n).padStart(3, '0')}.json`), 'utf8'));
  const texts = [['intro', notes.intro], ...Object.entries(notes.comments || {}), ['conclusion', notes.conclusion]];
  for (const [k, t] of texts) {
    for (const p of replayQuoted(g, t, `${n} [${k}]`).problems) { console.log(p); total++; }
  }
}
console.log(`${total} problem(s)`);
