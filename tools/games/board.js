'use strict';
// Prints the board before the given move of a game: node board.js N LABEL (e.g. 12...).
const { selectedGame, Chess } = require('./lib/games');
const n = +process.argv[2];
const m = process.argv[3].match(/^(\d+)\.(\.\.)?$/);
const ply = (+m[1] - 1) * 2 + (m[2] ? 1 : 0);
const g = selectedGame(n);
console.log(new Chess(g.fens[ply]).ascii());
console.log(g.fens[ply]);
