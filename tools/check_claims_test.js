'use strict';
// Hand-run test of the claim check's reading of sentences (not part of CI):
//   node tools/check_claims_test.js
const assert = require('assert');
const { findMentions } = require('./lib/mentions');
const { taskBoards, verdict } = require('./check_claims');

const brief = (text) => findMentions(text).map((m) => [m.phrase, m.piece, m.color, m.claims.map((a) => a.join('/')).join(' ')]);

// What the parser reads, and what it must leave alone.
const cases = [
  ['Слон d5 и коня g6 держит ферзём h5.', [['Слон d5', 'b', null, 'd5'], ['коня g6', 'n', null, 'g6'], ['ферзём h5', 'q', null, 'h5']]],
  ['Черные берут пешку f7, затем Лd1 и Кр:g2.', [['пешку f7', 'p', null, 'f7'], ['Лd1', 'r', null, 'd1'], ['Кр:g2', 'k', null, 'g2']]],
  ['Король белых на g2, а черного ферзя a5 не видно.', [['Король белых на g2', 'k', 'w', 'g2'], ['черного ферзя a5', 'q', 'b', 'a5']]],
  ['Пешки c4 и c3 упираются, пары c3/d4 нет.', [['Пешки c4 и c3', 'p', null, 'c4 c3']]],
  ['Пешка f4-f5 гонит коня на g6(g3).', [['Пешка f4-f5', 'p', null, 'f4 f5'], ['коня на g6(g3)', 'n', null, 'g6/g3']]],
  ['11...Сxd4 12.Сxd4 Кbc6, затем Сb5:c6.', [['11...Сxd4', 'b', 'b', 'd4'], ['12.Сxd4', 'b', 'w', 'd4'], ['Кbc6', 'n', null, 'c6'], ['Сb5:c6', 'b', null, 'b5 c6']]],
  // "чернопольный" names the square colour, not the side; "с d8" is a preposition.
  ['Чернопольного слона c5 меняют, ладья с d8 уходит.', [['слона c5', 'b', null, 'c5'], ['ладья с d8', 'r', null, 'd8']]],
  ['Слона с поля h6 не прогнать, конь на поле d5 силен.', [['Слона с поля h6', 'b', null, 'h6'], ['конь на поле d5', 'n', null, 'd5']]],
  // No piece named, a dash, a bare pawn move, a square inside a word: nothing to check.
  ['Поле e5 — опорный пункт; e4-e5 и Кe9, на d5 и Сh.', []],
];
for (const [text, want] of cases) assert.deepStrictEqual(brief(text), want, text);

// Verdicts against the line of sample task 9: "c3-d5 e6:d5 b2:f6".
const boards = taskBoards({ Position: '2r2rk1/pp1bqpp1/2nppn1p/2p3N1/1bP5/1PN3P1/PBQPPPBP/3R1RK1', Solution: 'c3-d5 e6:d5 b2:f6' });
const v = (text) => findMentions(text).map((m) => verdict(m, boards));
assert.deepStrictEqual(v('Конь c3 прыгает на d5, и пешка e6 его берет.'), ['ok', 'ok']);
assert.deepStrictEqual(v('Белый слон b2 бьет коня f6: Сb2:f6.'), ['ok', 'ok', 'ok']);
assert.deepStrictEqual(v('Пешка d5 после взятия, слон на f6 в конце.'), ['ok', 'ok']);
assert.deepStrictEqual(v('Конь e4 и ладья a1.'), ['flag: no конь on e4', 'flag: no ладья on a1']);
assert.deepStrictEqual(v('Черный слон b2 и белая пешка e6.'), ["flag: only the other colour's слон on b2", "flag: only the other colour's пешка on e6"]);
assert.deepStrictEqual(v('Пешки e6 и h4.'), ['flag: no пешка on h4']);
console.log('check_claims_test: all passed');
