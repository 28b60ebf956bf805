'use strict';
// PGN reading shared by the task and the game-page pipelines (no dependencies).

// Split a PGN file into games: {headers, movetext}.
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

// SAN move list of a movetext (comments, variations, NAGs, numbers removed).
function sanList(movetext) {
  let t = movetext.replace(/\{[^}]*\}/g, ' ').replace(/;[^\n]*/g, ' ');
  let prev;
  do { prev = t; t = t.replace(/\([^()]*\)/g, ' '); } while (t !== prev);
  t = t.replace(/\$\d+/g, ' ').replace(/\d+\.(\.\.)?/g, ' ');
  return t.split(/\s+/).filter((s) => s && !/^(1-0|0-1|1\/2-1\/2|\*)$/.test(s))
    .map((s) => s.replace(/[!?]+$/, '').replace(/^0-0-0/, 'O-O-O').replace(/^0-0/, 'O-O'));
}

module.exports = { splitPgn, sanList };
