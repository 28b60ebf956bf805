'use strict';
// node --test test/   (from tools/tasks)
const test = require('node:test');
const assert = require('node:assert');
const { headerFor } = require('../lib/headers');

const TAL = 'games/Tal.pgn';
const PUZZLE = 'puzzles/mate_in_3.pgn';
const GAMES = 'games/Capablanca.pgn';

// Both forms of one player as the header shows it.
function shown(file, raw) {
  const value = (form) => headerFor({ file, White: raw, Black: 'X', year: 1950 }, form).match(/^\[White "([^"]*)"\]/)[1];
  return [value('surname'), value('initial')];
}

test('player names in both header forms', () => {
  const cases = [
    // Multi-word surnames stay whole, with the particles' usual case.
    [TAL, 'Van Geet Dirk', 'Van Geet', 'Van Geet, D.'],
    [TAL, 'Van der Wiel John', 'Van der Wiel', 'Van der Wiel, J.'],
    [TAL, 'De La Villa Garcia Jesus', 'de la Villa', 'de la Villa, J.'],
    [TAL, 'Pomar Salamanca A', 'Pomar Salamanca', 'Pomar Salamanca, A.'],
    [PUZZLE, 'Paul Van Der Sterren', 'Van der Sterren', 'Van der Sterren, P.'],
    [PUZZLE, 'Isabel De Los Santos', 'de los Santos', 'de los Santos, I.'],
    [PUZZLE, 'Ernesto Fernandez Romero', 'Fernandez Romero', 'Fernandez Romero, E.'],
    [GAMES, 'Corzo y Prinzipe, Juan', 'Corzo y Prinzipe', 'Corzo y Prinzipe, J.'],
    // An initial of the given name is not a particle.
    [PUZZLE, 'Y Balashov', 'Balashov', 'Balashov, Y.'],
    // Generational suffixes are not surnames.
    [PUZZLE, 'Milan Vidmar Sr', 'Vidmar', 'Vidmar, M.'],
    [GAMES, 'Vidmar, Milan Sr', 'Vidmar', 'Vidmar, M.'],
    [PUZZLE, 'Jan Helbich Jr', 'Helbich', 'Helbich, J.'],
    // Unknown players.
    [TAL, 'N N', 'NN', 'NN'],
    [TAL, 'Unknown', 'NN', 'NN'],
    [PUZZLE, '?', 'NN', 'NN'],
    // Programs and teams keep their whole name and take no initial.
    [PUZZLE, '"Socrates Expert"', 'Socrates Expert', 'Socrates Expert'],
    [PUZZLE, 'Marco & Schlechter', 'Marco & Schlechter', 'Marco & Schlechter'],
    // Family name first.
    [PUZZLE, 'Nguyen Thi Thanh An', 'Nguyen', 'Nguyen, T.'],
    // Given name first in a surname-first file.
    [TAL, 'Bobby Fischer', 'Fischer', 'Fischer, B.'],
    [TAL, 'Tal Mikhail N', 'Tal', 'Tal, M.'],
    [TAL, 'Spassky B V', 'Spassky', 'Spassky, B.'],
    // Spelling corrections.
    [TAL, 'Cseshkovsky Vitaly', 'Tseshkovsky', 'Tseshkovsky, V.'],
    [TAL, 'Kortchnoi Viktor', 'Korchnoi', 'Korchnoi, V.'],
    [GAMES, 'Janowsky, Dawid Markelowicz', 'Janowski', 'Janowski, D.'],
  ];
  for (const [file, raw, surname, initial] of cases) assert.deepStrictEqual(shown(file, raw), [surname, initial], raw);
});
