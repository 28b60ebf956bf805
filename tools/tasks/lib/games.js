'use strict';
// The game files as jobs: one job per game, with its moves and positions.
const { loadPgnFile, playGame, yearOf } = require('./common');

const GAME_FILES = ['games/chess_masters_WCC.pgn', 'games/Capablanca.pgn', 'games/Tal.pgn', 'games/London1851.pgn'];
const SHORT = { 'games/chess_masters_WCC.pgn': 'WCC', 'games/Capablanca.pgn': 'Capa', 'games/Tal.pgn': 'Tal', 'games/London1851.pgn': 'L1851' };

function loadGames(files = GAME_FILES) {
  const out = [];
  for (const f of files) {
    loadPgnFile(f).forEach((g, i) => {
      out.push({ id: `${SHORT[f]}#${i + 1}`, file: f, index: i + 1, headers: g.headers, year: yearOf(g.headers), game: g });
    });
  }
  return out;
}

function sourceOf(job) {
  const h = job.headers;
  return { file: job.file, game: job.index, White: h.White, Black: h.Black, Date: h.Date, Event: h.Event, Site: h.Site, Round: h.Round, Result: h.Result, year: job.year };
}

module.exports = { GAME_FILES, loadGames, playGame, sourceOf };
