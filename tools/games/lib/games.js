'use strict';
// Reading the source PGN files and replaying one selected game.
const fs = require('fs');
const path = require('path');
const { Chess } = require('chess.js');
const { splitPgn, sanList } = require('../../lib/pgn');

const DATA = process.env.VELISTRA_DATA || path.join(__dirname, '..', '..', '..', '..', 'shared', 'data');
const SELECTION = JSON.parse(fs.readFileSync(path.join(__dirname, '..', 'games.json'), 'utf8'));

const fileCache = new Map();
function pgnFile(rel) {
  if (!fileCache.has(rel)) fileCache.set(rel, splitPgn(fs.readFileSync(path.join(DATA, rel), 'latin1')));
  return fileCache.get(rel);
}
// The n-th selected game: its entry, headers, moves (chess.js) and the FEN before each move
// plus the final one (fens.length === moves.length + 1).
function selectedGame(n) {
  const sel = SELECTION[n - 1];
  const g = pgnFile(sel.file)[sel.index - 1];
  const c = new Chess();
  const moves = [];
  const fens = [c.fen()];
  for (const san of sanList(g.movetext)) {
    const m = c.move(san);
    moves.push(m);
    fens.push(c.fen());
  }
  return { sel, headers: g.headers, moves, fens };
}

module.exports = { SELECTION, selectedGame, Chess };
