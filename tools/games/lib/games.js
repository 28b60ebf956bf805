'use strict';
// Reading the source PGN files and replaying one selected game.
const fs = require('fs');
const path = require('path');
const { Chess } = require('chess.js');

const DATA = process.env.VELISTRA_DATA || path.join(__dirname, '..', '..', '..', '..', 'shared', 'data');
const SELECTION = JSON.parse(fs.readFileSync(path.join(__dirname, '..', 'games.json'), 'utf8'));

const fileCache = new Map();
function splitPgn(text) {
  const games = [];
  let cur = null;
  let inMoves = false;
  for (const raw of text.split(/\r?\n/)) {
    const line = raw.trim();
    if (line.startsWith('[') && line.endsWith(']')) {
      if (!cur || inMoves) { cur = { headers: {}, movetext: '' }; games.push(cur); inMoves = false; }
      const m = line.match(/^\[(\w+)\s+"(.*)"\]$/);
      if (m) cur.headers[m[1]] = m[2];
    } else if (line.length && cur) {
      inMoves = true;
      cur.movetext += line + ' ';
    }
  }
  return games;
}
function pgnFile(rel) {
  if (!fileCache.has(rel)) fileCache.set(rel, splitPgn(fs.readFileSync(path.join(DATA, rel), 'latin1')));
  return fileCache.get(rel);
}
function sanList(movetext) {
  let t = movetext.replace(/\{[^}]*\}/g, ' ').replace(/;[^\n]*/g, ' ');
  let prev;
  do { prev = t; t = t.replace(/\([^()]*\)/g, ' '); } while (t !== prev);
  t = t.replace(/\$\d+/g, ' ').replace(/\d+\.(\.\.)?/g, ' ');
  return t.split(/\s+/).filter((s) => s && !/^(1-0|0-1|1\/2-1\/2|\*)$/.test(s))
    .map((s) => s.replace(/[!?]+$/, '').replace(/^0-0-0/, 'O-O-O').replace(/^0-0/, 'O-O'));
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
