'use strict';
// Move lines quoted in a note ("12.Кf3 Кc6 13.d4"), replayed from the game position at their
// move number (or as the continuation of the line quoted before). Used by the second read of
// the notes, which lists what does not replay, and by the claim check, which needs the
// positions the note itself shows.
const { Chess } = require('chess.js');

const TOKEN = /(\d+)\.(\.\.)?\s?((?:Кр|[ФЛСК])?[a-h]?[1-8]?x?[a-h][1-8](?:=[ФЛСК])?[+#]?|0-0-0|0-0)|((?:Кр|[ФЛСК])?[a-h]?[1-8]?x?[a-h][1-8](?:=[ФЛСК])?[+#]?|0-0-0|0-0)/g;

// What may stand between two moves of one line: blanks and the marks ! and ?.
const SEP = /^[!?]*\s*$/;

function toSan(ru) {
  return ru.replace(/^Кр/, 'K').replace(/^Ф/, 'Q').replace(/^Л/, 'R').replace(/^С/, 'B').replace(/^К/, 'N')
    .replace(/=Ф/, '=Q').replace(/=Л/, '=R').replace(/=С/, '=B').replace(/=К/, '=N').replace(/0/g, 'O');
}

// g: a game of selectedGame(). Returns the problems (labelled with `where`) and the FEN after
// every quoted move that could be played.
function replayQuoted(g, text, where) {
  const problems = [];
  const fens = [];
  // Split into runs: a numbered token starts a run, bare tokens continue it.
  let board = null;
  let prev = null;
  let m;
  let lastEnd = -1;
  const re = new RegExp(TOKEN.source, 'g');
  while ((m = re.exec(text))) {
    const gap = lastEnd < 0 ? '' : text.slice(lastEnd, m.index);
    lastEnd = re.lastIndex;
    if (m[1]) {
      const ply = (+m[1] - 1) * 2 + (m[2] ? 1 : 0);
      const san = toSan(m[3]);
      // A numbered move may continue a line quoted before it (even across some words of
      // prose, or after a reference to a game move) or start from the game position.
      let done = false;
      for (const cand of [board, prev]) {
        if (!cand || cand.ply !== ply) continue;
        try { new Chess(cand.c.fen()).move(san); } catch (e) { continue; }
        cand.c.move(san); cand.ply++;
        fens.push(cand.c.fen());
        if (cand !== board) { prev = board; board = cand; }
        done = true;
        break;
      }
      if (done) continue;
      if (ply >= g.fens.length) { problems.push(`${where}: ${m[0]} is past the end of the game`); continue; }
      if (board) prev = board;
      board = { c: new Chess(g.fens[ply]), ply };
      try { board.c.move(san); board.ply++; fens.push(board.c.fen()); } catch (e) { problems.push(`${where}: ${m[0]} illegal`); board = null; }
    } else if (board && SEP.test(gap)) {
      const san = toSan(m[4]);
      try { board.c.move(san); board.ply++; fens.push(board.c.fen()); } catch (e) { problems.push(`${where}: ...${m[4]} illegal after move ${Math.floor(board.ply / 2) + 1}`); board = null; }
    }
    // A bare square or move in prose ("пешка e5") is not part of a line; it is skipped.
  }
  return { problems, fens };
}

module.exports = { replayQuoted };
