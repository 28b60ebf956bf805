'use strict';
// Second read of the notes: every move sequence quoted in a note ("12.Кf3 Кc6 13.d4")
// is replayed from the game position at that move; illegal or misnumbered moves are listed.
// Usage: node check_notes.js [N ...]
const fs = require('fs');
const path = require('path');
const { Chess } = require('chess.js');
const { selectedGame } = require('./lib/games');

const NOTES = path.join(__dirname, 'notes');
const TOKEN = /(\d+)\.(\.\.)?\s?((?:Кр|[ФЛСК])?[a-h]?[1-8]?x?[a-h][1-8](?:=[ФЛСК])?[+#]?|0-0-0|0-0)|((?:Кр|[ФЛСК])?[a-h]?[1-8]?x?[a-h][1-8](?:=[ФЛСК])?[+#]?|0-0-0|0-0)/g;

// What may stand between two moves of one line: blanks and the marks ! and ?.
const SEP = /^[!?]*\s*$/;

function toSan(ru) {
  return ru.replace(/^Кр/, 'K').replace(/^Ф/, 'Q').replace(/^Л/, 'R').replace(/^С/, 'B').replace(/^К/, 'N')
    .replace(/=Ф/, '=Q').replace(/=Л/, '=R').replace(/=С/, '=B').replace(/=К/, '=N').replace(/0/g, 'O');
}

function checkText(g, text, where) {
  const problems = [];
  // Split into runs: a numbered token starts a run, bare tokens continue it.
  let board = null;
  let prev = null;
  let ply = null;
  let m;
  let lastEnd = -1;
  TOKEN.lastIndex = 0;
  while ((m = TOKEN.exec(text))) {
    const gap = lastEnd < 0 ? '' : text.slice(lastEnd, m.index);
    lastEnd = TOKEN.lastIndex;
    if (m[1]) {
      ply = (+m[1] - 1) * 2 + (m[2] ? 1 : 0);
      const san = toSan(m[3]);
      // A numbered move may continue a line quoted before it (even across some words of
      // prose, or after a reference to a game move) or start from the game position.
      let done = false;
      for (const cand of [board, prev]) {
        if (!cand || cand.ply !== ply) continue;
        try { new Chess(cand.c.fen()).move(san); } catch (e) { continue; }
        cand.c.move(san); cand.ply++;
        if (cand !== board) { prev = board; board = cand; }
        done = true;
        break;
      }
      if (done) continue;
      if (ply >= g.fens.length) { problems.push(`${where}: ${m[0]} is past the end of the game`); continue; }
      if (board) prev = board;
      board = { c: new Chess(g.fens[ply]), ply };
      try { board.c.move(san); board.ply++; } catch (e) { problems.push(`${where}: ${m[0]} illegal`); board = null; }
    } else if (board && SEP.test(gap)) {
      const san = toSan(m[4]);
      try { board.c.move(san); board.ply++; } catch (e) { problems.push(`${where}: ...${m[4]} illegal after move ${Math.floor(board.ply / 2) + 1}`); board = null; }
    }
    // A bare square or move in prose ("пешка e5") is not part of a line; it is skipped.
  }
  return problems;
}

let list = process.argv.slice(2).map(Number);
if (!list.length) list = fs.readdirSync(NOTES).filter((f) => /^\d{3}\.json$/.test(f)).map((f) => +f.slice(0, 3));
let total = 0;
for (const n of list) {
  const g = selectedGame(n);
  const notes = JSON.parse(fs.readFileSync(path.join(NOTES, `${String(n).padStart(3, '0')}.json`), 'utf8'));
  const texts = [['intro', notes.intro], ...Object.entries(notes.comments || {}), ['conclusion', notes.conclusion]];
  for (const [k, t] of texts) {
    for (const p of checkText(g, t, `${n} [${k}]`)) { console.log(p); total++; }
  }
}
console.log(`${total} problem(s)`);
